// Replacing files together: a rename that fails after another file was
// already replaced puts that file back, even when its old contents cannot
// be read.
#include "runtime/file_io.h"

#include <sys/stat.h>
#include <unistd.h>

#include "test_support.h"

namespace {

const uid_t Nobody = 65534;

// Runs the rest of a scope as an ordinary user when the tests run as root,
// since root reads every file whatever its mode.
class OrdinaryUser {
public:
    OrdinaryUser() : wasRoot(geteuid() == 0) {
        if (wasRoot) {
            EXPECT_EQ(setegid(Nobody), 0);
            EXPECT_EQ(seteuid(Nobody), 0);
        }
    }
    ~OrdinaryUser() {
        if (wasRoot) {
            EXPECT_EQ(seteuid(0), 0);
            EXPECT_EQ(setegid(0), 0);
        }
    }

private:
    bool wasRoot;
};

// A file (or folder) the ordinary user owns with the given mode.
void own(const std::string& path, mode_t mode) {
    if (geteuid() == 0) {
        ASSERT_EQ(chown(path.c_str(), Nobody, Nobody), 0);
    }
    ASSERT_EQ(chmod(path.c_str(), mode), 0);
}

mode_t modeOf(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
}

class FileIoTest : public TempDirTest {};

TEST_F(FileIoTest, secondRenameFailingPutsBackAnUnreadableOldMap) {
    // The map's folder takes the new map; the table's folder refuses the
    // rename of its temporary file, which already exists and is writable.
    ASSERT_EQ(mkdir("maps", 0777), 0);
    ASSERT_EQ(mkdir("table", 0777), 0);
    writeFile("maps/Loft.pxm", "old map");
    writeFile("table/dsmap.bin", "old table");
    writeFile("table/dsmap.bin.tmp", "");
    own(dir, 0755);
    own("maps", 0755);
    own("maps/Loft.pxm", 0200);  // its owner may write it but not read it
    own("table/dsmap.bin", 0644);
    own("table/dsmap.bin.tmp", 0644);
    own("table", 0555);
    bool saved = true;
    {
        OrdinaryUser user;
        std::vector<uint8_t> unused;
        EXPECT_FALSE(readWholeFile("maps/Loft.pxm", unused)) << "the old map must be unreadable";
        saved = writeFilesReplacing({{"maps/Loft.pxm", {'n', 'e', 'w'}},
                                     {"table/dsmap.bin", {'N', 'E', 'W'}}});
    }
    chmod("table", 0755);
    EXPECT_FALSE(saved);
    ASSERT_TRUE(fileExists("maps/Loft.pxm")) << "the rollback removed the only copy";
    EXPECT_EQ(readFile("maps/Loft.pxm"), "old map");
    EXPECT_EQ(modeOf("maps/Loft.pxm"), mode_t(0200));
    EXPECT_EQ(readFile("table/dsmap.bin"), "old table");
    EXPECT_FALSE(fileExists("maps/Loft.pxm.tmp"));
    EXPECT_FALSE(fileExists("maps/Loft.pxm.old"));
}

}  // namespace
