// Reading, writing and applying the entity table.
#include "entity/entity_table.h"

#include <string>

#include "runtime/log.h"

const char* const EntityTablePath = "data/npc.tbl";

namespace {

EntityTable table;
int32_t capacityPerList = 0;  // the spawn operations' limit for one list

// Bytes per entry of each column, in file order.
const size_t ColumnWidths[10] = {2, 2, 1, 1, 1, 1, 4, 4, 4, 4};

// One column as it lies in the file.
struct ColumnBytes {
    // Sized for the widest column, 4 bytes per kind; size holds the bytes the current column
    // really uses.
    uint8_t data[EntityKindCount * 4];
    size_t size;
};

// Reads exactly EntityKindCount × width bytes; a short read, from end of file or an error, gives
// false.
bool readColumn(std::FILE* file, ColumnBytes& column, size_t width) {
    column.size = EntityKindCount * width;
    return std::fread(column.data, 1, column.size, file) == column.size;
}

// Little-endian: bytes 0x34, 0x12 give 0x1234; le32 joins two such halves, low half first.
uint32_t le16(const uint8_t* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8;
}

uint32_t le32(const uint8_t* p) {
    return le16(p) | le16(p + 2) << 16;
}

// Inverse of le16 and le32: writes the low `width` bytes of value, least significant byte first.
void putLE(uint8_t* p, uint32_t value, size_t width) {
    for (size_t i = 0; i < width; ++i)
        p[i] = uint8_t(value >> (8 * i));
}

bool writeColumn(std::FILE* file, const ColumnBytes& column) {
    return std::fwrite(column.data, 1, column.size, file) == column.size;
}

}  // namespace

bool readEntityTable(std::FILE* file, EntityTable& out) {
    // The file is column-major: every kind's bits, then every kind's life, and so on; rows are
    // rebuilt from the ten columns only after all of them have been read.
    ColumnBytes columns[10];
    for (int c = 0; c < 10; ++c)
        if (!readColumn(file, columns[c], ColumnWidths[c]))
            return false;
    for (int k = 0; k < EntityKindCount; ++k) {
        out.bits[k] = uint16_t(le16(columns[0].data + 2 * k));
        out.life[k] = uint16_t(le16(columns[1].data + 2 * k));
        out.surface[k] = columns[2].data[k];
        out.deathSound[k] = columns[3].data[k];
        out.hitSound[k] = columns[4].data[k];
        out.size[k] = columns[5].data[k];
        // exp and damage are read as unsigned 32-bit values and reinterpreted as signed.
        out.exp[k] = int32_t(le32(columns[6].data + 4 * k));
        out.damage[k] = int32_t(le32(columns[7].data + 4 * k));
        for (int i = 0; i < 4; ++i) {
            out.hitBox[k][i] = columns[8].data[4 * k + i];
            out.viewBox[k][i] = columns[9].data[4 * k + i];
        }
    }
    return true;
}

bool writeEntityTable(std::FILE* file, const EntityTable& in) {
    // The whole table is encoded in memory first; the writes then stop at the first failing
    // column, leaving the earlier columns in the file.
    ColumnBytes columns[10];
    for (int c = 0; c < 10; ++c)
        columns[c].size = EntityKindCount * ColumnWidths[c];
    for (int k = 0; k < EntityKindCount; ++k) {
        putLE(columns[0].data + 2 * k, in.bits[k], 2);
        putLE(columns[1].data + 2 * k, in.life[k], 2);
        columns[2].data[k] = in.surface[k];
        columns[3].data[k] = in.deathSound[k];
        columns[4].data[k] = in.hitSound[k];
        columns[5].data[k] = in.size[k];
        putLE(columns[6].data + 4 * k, uint32_t(in.exp[k]), 4);
        putLE(columns[7].data + 4 * k, uint32_t(in.damage[k]), 4);
        for (int i = 0; i < 4; ++i) {
            columns[8].data[4 * k + i] = in.hitBox[k][i];
            columns[9].data[4 * k + i] = in.viewBox[k][i];
        }
    }
    for (const ColumnBytes& column : columns)
        if (!writeColumn(file, column))
            return false;
    return true;
}

int32_t layerCapacity() {
    return capacityPerList;
}

void setLayerCapacity(int32_t capacity) {
    capacityPerList = capacity;
}

void loadEntityTable(int32_t limit) {
    // The capacity is stored before the file is opened, so it is set whether or not the table can
    // be read.
    setLayerCapacity(limit);
    std::FILE* file = std::fopen(EntityTablePath, "rb");
    // Read into a local copy: the shared table changes only once the file has been read
    // completely.
    EntityTable loaded;
    bool complete = file != nullptr && readEntityTable(file, loaded);
    // The file is closed before a possible fatalError, on success and on a short read alike.
    if (file != nullptr)
        std::fclose(file);
    // Garbage columns would reach every spawned entity: refuse to run on them.
    if (!complete)
        fatalError((std::string("Can't load entity table ") + EntityTablePath).c_str());
    table = loaded;
}

const EntityTable& entityTable() {
    return table;
}

void setEntityTable(const EntityTable& loaded) {
    table = loaded;
}

void applyEntityTable(Entity& entity, EntityKind kind) {
    if (!isEntityKind(kind))
        return;
    entity.bits = table.bits[kind];
    entity.life = table.life[kind];
    entity.surface = table.surface[kind];
    entity.deathSound = table.deathSound[kind];
    entity.hitSound = table.hitSound[kind];
    entity.size = table.size[kind];
    entity.exp = table.exp[kind];
    entity.damage = table.damage[kind];
    // Table boxes are in world pixels and entity boxes in units of 512 per pixel: a hit-box front
    // of 8 becomes 4096.
    entity.hitFront = table.hitBox[kind][0] * 512;
    entity.hitTop = table.hitBox[kind][1] * 512;
    entity.hitBack = table.hitBox[kind][2] * 512;
    entity.hitBottom = table.hitBox[kind][3] * 512;
    entity.viewFront = table.viewBox[kind][0] * 512;
    entity.viewTop = table.viewBox[kind][1] * 512;
    entity.condition = EntityAlive;
}
