// The stage-table dialog. Each list shows a file list; when the entry names a
// file the list lacks, that name is offered as an extra entry so that
// confirming without a choice keeps it. The two text fields hold UTF-8, four
// bytes a character as Allegro requires; the entry keeps the whole
// characters that fit its field. A file or tileset name the stage could not
// be loaded with is refused: Confirm keeps the dialog open and says why, and
// closing it otherwise keeps the entry's old names.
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
#include "runtime/log.h"
#include "runtime/world_slots.h"
#include "stage/stage_files.h"
#include "stage/stage_load.h"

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

// Allegro's text fields need four bytes a character and the end mark.
char mapNameText[(MapNameChars + 1) * 4];
char fileNameText[(FileNameChars + 1) * 4];
char bossText[NumericFieldBufferSize];
char messageText[96];
// The field texts as loaded, to tell the author's edits from the entry's own
// bytes (kept as they were when unchanged).
std::string loadedMapName, loadedFileName;
// The entry the running dialog edits; null while none runs.
const StageEntry* editedEntry = nullptr;

int confirmProc(int msg, DIALOG* d, int c);
int messageProc(int msg, DIALOG* d, int c);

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
    {confirmProc, 1160, 750, 80, 20, 0, 0, 0, D_EXIT, 0, 0, (void*)"Confirm", nullptr, nullptr},
    {d_keyboard_proc, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr},
    {worldGateYieldProc, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr},
    {messageProc, 790, 778, 480, 10, 0, 0, 0, 0, 0, 0, messageText, nullptr, nullptr},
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

// The length of the UTF-8 sequence that starts at s, or 0 when none does.
size_t utf8Length(const unsigned char* s, size_t available) {
    size_t n = 0;
    if (s[0] < 0x80)
        n = 1;
    else if ((s[0] >> 5) == 0x6)
        n = 2;
    else if ((s[0] >> 4) == 0xE)
        n = 3;
    else if ((s[0] >> 3) == 0x1E)
        n = 4;
    if (n == 0 || n > available)
        return 0;
    for (size_t i = 1; i < n; ++i) {
        if ((s[i] & 0xC0) != 0x80)
            return 0;
    }
    return n;
}

// A name field's bytes as the text of an Allegro field: UTF-8 kept as it is,
// any other byte taken as the Latin-1 character of that value.
std::string fieldAsUtf8(const char* field, size_t size) {
    const std::string bytes = fieldText(field, size);
    const unsigned char* s = reinterpret_cast<const unsigned char*>(bytes.data());
    std::string text;
    for (size_t i = 0; i < bytes.size();) {
        size_t n = utf8Length(s + i, bytes.size() - i);
        if (n == 0) {
            text += char(0xC0 | (s[i] >> 6));
            text += char(0x80 | (s[i] & 0x3F));
            ++i;
        } else {
            text.append(bytes, i, n);
            i += n;
        }
    }
    return text;
}

// The bytes of the whole characters of text that fit in count bytes.
size_t fittingBytes(const char* text, size_t count) {
    const unsigned char* s = reinterpret_cast<const unsigned char*>(text);
    size_t total = std::strlen(text), used = 0;
    while (used < total) {
        size_t n = utf8Length(s + used, total - used);
        if (n == 0 || used + n > count)
            break;
        used += n;
    }
    return used;
}

// The field text into the entry's first `count` bytes, zero-filled after its
// last whole character; an unchanged text leaves the entry's bytes alone.
void storeText(char* field, const char* text, const std::string& loaded, size_t count) {
    if (loaded == text)
        return;
    size_t length = fittingBytes(text, count);
    std::memcpy(field, text, length);
    std::memset(field + length, 0, count - length);
}

void loadText(char* buffer, size_t size, const char* field, size_t fieldSize, std::string& loaded) {
    loaded = fieldAsUtf8(field, fieldSize);
    std::memset(buffer, 0, size);
    std::memcpy(buffer, loaded.data(), std::min(loaded.size(), size - 1));
}

void showMessage(const std::string& text) {
    std::snprintf(messageText, sizeof messageText, "%s", text.c_str());
    object_message(&dialog[StageDialogMessage], MSG_DRAW, 0);
}

// Why the dialog's choices could not be stored: the reason the stage could
// not be loaded with them, or "".
std::string dialogProblem() {
    if (editedEntry == nullptr)
        return "";
    StageEntry candidate = *editedEntry;
    storeStageDialog(candidate);
    return stageEntryProblem(candidate);
}

// Confirm closes the dialog only when the stage could be loaded with its
// names; otherwise the dialog stays and says why.
int confirmProc(int msg, DIALOG* d, int c) {
    int result = d_button_proc(msg, d, c);
    if (!(result & D_CLOSE))
        return result;
    std::string problem = dialogProblem();
    if (problem.empty())
        return result;
    logMessagef("Stage table: refused, %s", problem.c_str());
    showMessage("Refused: " + problem);
    return result & ~D_CLOSE;
}

// A line of text over a cleared box, so a shorter text leaves no remains.
int messageProc(int msg, DIALOG* d, int) {
    if (msg != MSG_DRAW)
        return D_O_K;
    BITMAP* target = gui_get_screen();
    if (target == nullptr)
        return D_O_K;
    rectfill(target, d->x, d->y, d->x + d->w - 1, d->y + d->h - 1, d->bg);
    gui_textout_ex(target, static_cast<const char*>(d->dp), d->x, d->y, d->fg, -1, FALSE);
    return D_O_K;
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
    loadText(mapNameText, sizeof mapNameText, entry.mapName, sizeof entry.mapName, loadedMapName);
    loadText(fileNameText, sizeof fileNameText, entry.filename, sizeof entry.filename,
             loadedFileName);
    messageText[0] = '\0';
    std::snprintf(bossText, sizeof bossText, "%d", int(entry.bossNo));
    for (DIALOG* field : {&dialog[StageDialogMapName], &dialog[StageDialogFileName],
                          &dialog[StageDialogBoss]})
        field->d2 = ustrlen(static_cast<char*>(field->dp));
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
    storeText(entry.filename, fileNameText, loadedFileName, FileNameChars);
    storeText(entry.mapName, mapNameText, loadedMapName, MapNameChars);
    entry.bossNo = int8_t(bossNumber());
    if (!sources[4].extraChosen(dialog[StageDialogScroll].d1))
        entry.scrollType = int8_t(dialog[StageDialogScroll].d1);
}

std::string editStageEntry() {
    if (currentStage() < 0 || currentStage() >= stageCount())
        return "";
    StageEntry& entry = stageEntry(currentStage());
    loadStageDialog(entry);
    editedEntry = &entry;
    runDialog(dialog, 0);
    StageEntry edited = entry;
    storeStageDialog(edited);
    std::string problem = stageEntryProblem(edited);
    editedEntry = nullptr;
    if (problem.empty()) {
        entry = edited;
        return "";
    }
    // Closed some other way than Confirm: the rest is kept, the names the
    // stage needs stay as they were.
    std::memcpy(edited.filename, entry.filename, sizeof entry.filename);
    std::memcpy(edited.tileset, entry.tileset, sizeof entry.tileset);
    entry = edited;
    std::string refusal = "Refused: " + problem + "; the old file name and tileset were kept";
    logMessagef("Stage table: %s", refusal.c_str());
    return refusal;
}

void setStageDialogRunner(int (*runner)(DIALOG*, int)) {
    runDialog = runner != nullptr ? runner : popup_dialog;
}
