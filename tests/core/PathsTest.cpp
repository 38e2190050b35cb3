/*
 * Checks how paths are split by flag bits and how files are tested for existence. The path cases
 * are plain text and touch no disk, while the existence test uses a temporary folder and also
 * checks that probing a file neither takes nor frees a file number.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "RaisedError.h"
#include "TempFolder.h"
#include "platform/NumberedFiles.h"
#include "services/Paths.h"

namespace fs = std::filesystem;

TEST(Paths, PathParts) {
    struct Case {
        Integer flags;
        const char* path;
        const char* part;
    };
    // Flags combine as bits: 5 is 1 + 4, the file name without its extension. Flag 8 takes what
    // follows the last dot of the whole path, or the whole path if there is none.
    const Case cases[] = {
        {5, "/a.b/file.tar.gz", "file.tar"},
        {8, "/a.b/README", "b/README"},  // the last dot is in the folder part
        {8, "README", "README"},
        {8, "x.JEF+", "JEF+"},
        {4, "/x/y", "/x/y"},
        {1, "/x/y.pat", "y.pat"},
        {1, "y.pat", "y.pat"},
        {2, "/x/y.pat", "/x"},
        {3, "/x/y.pat", "y.pat"},                    // flag 1 wins over 2
        {12, "/x/y.pat", "pat"},                     // flag 8 wins over 4
        {0x10, "/Some/Path.Pat", "/Some/Path.Pat"},  // the short form is the path itself
        {9, "/x/.hidden", "hidden"},
    };
    for (const Case& c : cases) EXPECT_EQ(GetPathPart(c.flags, c.path), c.part) << c.flags << " " << c.path;
    // A path without a folder part has nothing to give for flag 2, so it raises error 5.
    EXPECT_EQ(ErrorOf([] { GetPathPart(2, "name.pat"); }), 5);
}

TEST(Paths, FileExistsOnlyForReadableFiles) {
    TempFolder dir;
    const std::string file = dir.Put("a.tbl");
    EXPECT_TRUE(FileExists(file));
    EXPECT_EQ(LastCheckedPath, file);
    EXPECT_FALSE(FileExists(dir.Path.string()));  // a folder
    EXPECT_FALSE(FileExists((dir.Path / "missing").string()));
    // The path is remembered for a failed check too.
    EXPECT_EQ(LastCheckedPath, (dir.Path / "missing").string());
    EXPECT_FALSE(FileExists(""));
    OpenBinaryRead(7, file);  // numbers in use are left alone
    EXPECT_TRUE(FileExists(file));
    EXPECT_TRUE(IsFileOpen(7));
    CloseFile(7);
    // Number 1 is free again, so none of the checks left a file open.
    EXPECT_EQ(FreeFile(), 1);
    if (geteuid() != 0) {  // root reads everything
        fs::permissions(file, fs::perms::none);
        EXPECT_FALSE(FileExists(file));
    }
    CreateFolderQuietly((dir.Path / "sub").string());
    EXPECT_TRUE(fs::is_directory(dir.Path / "sub"));
    CreateFolderQuietly((dir.Path / "sub").string());            // exists: ignored
    CreateFolderQuietly((dir.Path / "no" / "parent").string());  // ignored
    EXPECT_FALSE(fs::exists(dir.Path / "no"));
}
