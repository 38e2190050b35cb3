/*
 * Fills a list from a scratch folder holding a few empty-handed names and checks which entries are
 * taken, their order, and what happens to the entries already there.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "TempFolder.h"
#include "services/FolderListing.h"

namespace fs = std::filesystem;

TEST(FolderListing, FolderListingIsSortedIgnoringCaseAndSkipsFoldersAndHiddenFiles) {
    TempFolder dir;
    for (const char* name : {"b.pat", "A.PAT", "c.txt", "a.dst", ".hidden.pat", "noext"}) dir.Put(name);
    // The folder's name fits "*.pat", so only its being a folder can keep it out.
    fs::create_directory(dir.Path / "folder.pat");
    std::vector<std::string> list = {"old"};
    FillListFromFolder(list, dir.Path.string(), "*.*", FillListClear, "");
    EXPECT_EQ(list, (std::vector<std::string>{"a.dst", "A.PAT", "b.pat", "c.txt", "noext"}));

    FillListFromFolder(list, dir.Path.string(), "*.pat", 0, "> ");  // keeps what is there
    // The prefix takes part in the sorting: ">" comes before the letters, so the new entries lead.
    EXPECT_EQ(list, (std::vector<std::string>{"> A.PAT", "> b.pat", "a.dst", "A.PAT", "b.pat", "c.txt", "noext"}));
    // Clearing happens even when the folder does not exist.
    FillListFromFolder(list, dir.Path.string() + "/missing", "*.*", FillListClear, "");
    EXPECT_TRUE(list.empty());
    list = {"x"};
    FillListFromFolder(list, "", "*.*", 0, "");
    EXPECT_EQ(list.size(), 1u);
    EXPECT_TRUE(SortedListBefore("abc", "ABD"));
    EXPECT_TRUE(SortedListBefore("ABC", "abc"));  // equal but for case: by character code
    EXPECT_FALSE(SortedListBefore("b", "A"));
}
