/* The bytes of the embedded resources: the four songs. The assembler finds
   the files through the include path that the build passes with -Wa,-I. */
    .section .rodata

    .macro song label, file
    .balign 16
    .global \label
    .global \label\()End
\label:
    .incbin "\file"
\label\()End:
    .byte 0
    .endm

    song quillSongVanilla, "vanilla.xm"
    song quillSongNine, "nine.xm"
    song quillSongSteel, "steel.xm"
    song quillSongMimi, "mimi.xm"

    .section .note.GNU-stack,"",@progbits
