// The stage-table dialog. Each list shows a file list; when the entry names a
// file the list lacks, that name is offered as an extra entry so that
// confirming without a choice keeps it.
#include "editor/stage_table_editor.h"

#include <allegro.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "editor/editor_frame.h"
#include "editor/numeric_field.h"
#include "stage/stage_files.h"

namespace {

const int MapNameChars = 33;
const int FileNameChars = 15;
const int BossChars = 2;

// A list's entries: a file list (or the scroll types) and possibly the
// entry's own value when the list lacks it.
struct ListSource {
    const std::vector<std::string>* names = nullptr;  // null: the scroll types
    bool hasExtra = false;
    std::string extra;

    int baseCount() const { return names ? int(names->size()) : ScrollTypeCount; }
    int count() const { return baseCount() + (hasExtra ? 1 : 0); }
    const char* at(int i) const {
        if (i >= 0 && i < baseCount())
            return names ? (*names)[size_t(i)].c_str() : scrollTypeName(i);
        return hasExtra && i == baseCount() ? extra.c_str() : nullptr;
    }
    bool extraChosen(int selection) const { return hasExtra && selection == baseCount(); }
};

ListSource sources[5];  // background, tileset, first sheet, second sheet, scroll

template <int N>
const char* listEntry(int index, int* size) {
    if (index < 0) {
        *size = sources[N].count();
        return nullptr;
    }
    return sources[N].at(index);
}

char mapNameText[MapNameChars + 2];
char fileNameText[FileNameChars + 2];
char bossText[NumericFieldBufferSize];

#define LABEL(proc, x, y, text) {proc, x, y, 0, 0, 0, 0, 0, 0, 0, 0, (void*)text, nullptr, nullptr}
#define LIST(x, y, w, h, n) \
    {d_list_proc, x, y, w, h, 0, 0, 0, 0, 0, 0, (void*)&listEntry<n>, nullptr, nullptr}

DIALOG dialog[StageDialogCount + 1] = {
    LABEL(d_text_proc, 800, 530, "BgName"),
    LABEL(d_text_proc, 920, 530, "Tileset"),
    LABEL(d_text_proc, 1040, 530, "Npc1"),
    LABEL(d_text_proc, 1180, 530, "Npc2"),
    LABEL(d_rtext_proc, 865, 650, "Map name"),
    LABEL(d_rtext_proc, 1130, 650, "Boss #"),
    LABEL(d_rtext_proc, 865, 670, "Filename"),
    LABEL(d_ctext_proc, 900, 700, "Scroll type"),
    LIST(790, 540, 100, 100, 0),
    LIST(910, 540, 100, 100, 1),
    LIST(1030, 540, 100, 100, 2),
    LIST(1170, 540, 100, 100, 3),
    LIST(840, 720, 200, 50, 4),
    {d_edit_proc, 870, 650, 200, 10, 0, 0, 0, 0, MapNameChars, 0, mapNameText, nullptr, nullptr},
    {d_edit_proc, 870, 670, 200, 10, 0, 0, 0, 0, FileNameChars, 0, fileNameText, nullptr, nullptr},
    {numericFieldProc, 1135, 650, 120, 20, 0, 0, 0, 0, BossChars, 0, bossText, nullptr, nullptr},
    {d_button_proc, 1160, 750, 80, 20, 0, 0, 0, D_EXIT, 0, 0, (void*)"Confirm", nullptr, nullptr},
    {d_keyboard_proc, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr},
    {d_yield_proc, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr},
    {nullptr, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr},
};

#undef LABEL
#undef LIST

int (*runDialog)(DIALOG*, int) = popup_dialog;

// Selects name in list n, or offers it as the extra entry.
void selectName(int n, const std::vector<std::string>& names, const std::string& name) {
    ListSource& source = sources[n];
    source.names = &names;
    source.hasExtra = false;
    source.extra.clear();
    for (size_t i = 0; i < names.size(); ++i) {
        if (names[i] == name) {
            dialog[StageDialogBackground + n].d1 = int(i);
            return;
        }
    }
    source.hasExtra = true;
    source.extra = name;
    dialog[StageDialogBackground + n].d1 = int(names.size());
}

// Clears the field and copies the chosen name into it, cut so that the field
// keeps a terminating zero.
void storeName(char* field, size_t size, const std::string& prefix, int n) {
    const ListSource& source = sources[n];
    int selection = dialog[StageDialogBackground + n].d1;
    if (source.extraChosen(selection))
        return;  // the entry's own name, which no file matches: kept as it was
    const char* name = source.at(selection);
    std::string text = prefix + (name ? name : "");
    if (text.size() > size - 1)
        text.resize(size - 1);
    std::memset(field, 0, size);
    std::memcpy(field, text.data(), text.size());
}

// The first `count` bytes of the field text, zero-filled after its end.
void storeText(char* field, const char* text, size_t count) {
    size_t length = strnlen(text, count);
    std::memcpy(field, text, length);
    std::memset(field + length, 0, count - length);
}

// The boss field's number; a negative number loaded from the entry keeps its
// sign.
int bossNumber() {
    if (bossText[0] == '-') {
        DIALOG rest = dialog[StageDialogBoss];
        rest.dp = bossText + 1;
        return -numericFieldValue(rest);
    }
    return numericFieldValue(dialog[StageDialogBoss]);
}

}  // namespace

DIALOG* stageTableDialog() { return dialog; }

void colourStageTableDialog() {
    set_dialog_color(dialog, gui_fg_color, gui_bg_color);
    for (int i : {int(StageDialogMapName), int(StageDialogFileName)}) {
        dialog[i].fg = 1;
        dialog[i].bg = 0xFFFFFF;
    }
}

void loadStageDialog(const StageEntry& entry) {
    selectName(0, backgroundNames(), fieldText(entry.bgName, sizeof entry.bgName).substr(
                                         std::min<size_t>(2, strnlen(entry.bgName, 16))));
    selectName(1, tilesetNames(), fieldText(entry.tileset, sizeof entry.tileset));
    selectName(2, sheetNames(), fieldText(entry.npc1, sizeof entry.npc1));
    selectName(3, sheetNames(), fieldText(entry.npc2, sizeof entry.npc2));
    std::memset(mapNameText, 0, sizeof mapNameText);
    std::memcpy(mapNameText, entry.mapName, sizeof entry.mapName);
    std::memset(fileNameText, 0, sizeof fileNameText);
    std::memcpy(fileNameText, entry.filename, sizeof entry.filename);
    std::snprintf(bossText, sizeof bossText, "%d", int(entry.bossNo));
    for (DIALOG* field : {&dialog[StageDialogMapName], &dialog[StageDialogFileName],
                          &dialog[StageDialogBoss]})
        field->d2 = int(std::strlen(static_cast<char*>(field->dp)));
    ListSource& scroll = sources[4];
    scroll.names = nullptr;
    scroll.hasExtra = entry.scrollType < 0 || entry.scrollType >= ScrollTypeCount;
    scroll.extra = scroll.hasExtra ? "(" + std::to_string(int(entry.scrollType)) + ")" : "";
    dialog[StageDialogScroll].d1 = scroll.hasExtra ? ScrollTypeCount : entry.scrollType;
}

void storeStageDialog(StageEntry& entry) {
    storeName(entry.bgName, sizeof entry.bgName, "bk", 0);
    storeName(entry.tileset, sizeof entry.tileset, "", 1);
    storeName(entry.npc1, sizeof entry.npc1, "", 2);
    storeName(entry.npc2, sizeof entry.npc2, "", 3);
    storeText(entry.filename, fileNameText, FileNameChars);
    storeText(entry.mapName, mapNameText, MapNameChars);
    entry.bossNo = int8_t(bossNumber());
    if (!sources[4].extraChosen(dialog[StageDialogScroll].d1))
        entry.scrollType = int8_t(dialog[StageDialogScroll].d1);
}

void editStageEntry() {
    if (currentStage() < 0 || currentStage() >= stageCount())
        return;
    StageEntry& entry = stageEntry(currentStage());
    loadStageDialog(entry);
    runDialog(dialog, 0);
    storeStageDialog(entry);
}

void setStageDialogRunner(int (*runner)(DIALOG*, int)) {
    runDialog = runner != nullptr ? runner : popup_dialog;
}
