#!/bin/sh
# Writes plain stand-in pictures for every start-up image that the game copy
# in folder $1 lacks, so the end-to-end tests can start the program before
# the game's own pictures exist. Pictures already present are left alone.
set -e
dir=$1

# standin PATH WIDTH HEIGHT COLOUR
standin() {
    [ -f "$dir/$1" ] && return 0
    mkdir -p "$(dirname "$dir/$1")"
    convert -size "$2x$3" "xc:$4" -fill '#FF00FF' -draw "rectangle 0,0 3,3" "PNG24:$dir/$1"
}

standin data/Title.png 640 480 '#203050'
standin data/Particle.png 64 64 '#808080'
standin DEBUG/parts.png 256 256 '#406080'
standin DEBUG/VL_Tiles32.png 512 512 '#604020'
standin data/Fade.png 512 32 '#000000'
standin data/ItemImage.png 256 128 '#705030'
standin data/Arms.png 320 32 '#507050'
standin data/ArmsImage.png 256 16 '#a0a040'
standin data/StageImage.png 256 160 '#305070'
standin data/MyChar.png 320 160 '#c08060'
standin data/Bullet.png 320 256 '#c0c0c0'
standin data/Caret.png 320 240 '#e0e0a0'
standin data/npc/NpcSym.png 320 240 '#80a0c0'
standin data/npc/NpcRegu.png 320 240 '#a080c0'
standin data/TextBox.png 244 144 '#101830'
standin data/Face.png 288 240 '#d0b090'

# The debug panel: mask colour over the game view, a panel around it.
if [ ! -f "$dir/DEBUG/frame.png" ]; then
    mkdir -p "$dir/DEBUG"
    convert -size 1280x800 'xc:#283860' \
        -fill '#FF00FF' -draw 'rectangle 0,0 639,479' \
        -fill '#c0c8e0' -draw 'rectangle 660,30 1260,40' -draw 'rectangle 660,500 1000,780' \
        "PNG24:$dir/DEBUG/frame.png"
fi
if [ ! -f "$dir/data/Loading.bmp" ]; then
    mkdir -p "$dir/data"
    convert -size 160x60 'xc:#303030' "BMP3:$dir/data/Loading.bmp"
fi
