// Start-up without the window: folders, the temporary root, the run folder,
// the instance lock and the command line.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>

#include "ScratchSystemFolders.h"
#include "platform/SystemFolders.h"
#include "services/AppPaths.h"
#include "services/Settings.h"
#include "viewer/shell/FileProblem.h"
#include "viewer/shell/ShellState.h"
#include "viewer/shell/StartUp.h"

namespace fs = std::filesystem;

namespace {

// Exercises start-up and shut-down against scratch folders, then the reading of the command line
// and the preview sizes. WorkOutFolders fills the shared globals (SettingsFolder, TempRoot and
// others) from the SystemFolders hooks, so a test that changes a hook or a marker file has to call
// it again. StartInstance then takes the lock inside TempRoot and CreateRunFolder makes this run's
// folder there; quitting goes the other way, RemoveRunFolder before EndInstance. Cases that need a
// second viewer or another user fork a child process, which leaves through _exit. The command line
// tests make their own folders under /tmp and compare whole messages.
class StartUpTest : public ::testing::Test {
protected:
    // Gives the lock back even when a failed ASSERT leaves a test early. Several tests have called
    // EndInstance themselves by then, so it has to bear being called again.
    void TearDown() override { EndInstance(); }
    // The stream is a temporary, so the file is written and closed when the statement ends.
    static void Touch(const std::string& path) { std::ofstream(path) << "x"; }

    // Must stay declared before Base, which is initialised from it; members are built in the order
    // of their declaration.
    ScratchSystemFolders Scratch;
    const std::string Base = Scratch.Base;
};

TEST_F(StartUpTest, SettingsFolderFollowsThePortableMarker) {
    // With no marker file beside the program, the settings go to a folder under the configuration
    // folder, and the call makes that folder.
    WorkOutFolders();
    EXPECT_EQ(SettingsFolder, Base + "/config/KorvalentaQV");
    EXPECT_TRUE(fs::is_directory(SettingsFolder));
    EXPECT_EQ(FlossFolder, Base + "/prog/Floss");
    EXPECT_EQ(LanguageFolder, Base + "/prog/Languages");
    EXPECT_EQ(DmcFls1Path, Base + "/prog/Floss/DmcFls1.tbl");
    EXPECT_EQ(DmcFls3Path, Base + "/prog/Floss/DmcFls3.tbl");
    EXPECT_TRUE(fs::is_directory(FlossFolder));
    EXPECT_TRUE(fs::is_directory(LanguageFolder));

    // The marker's presence alone makes the installation portable: the settings folder becomes the
    // program folder itself, with no subfolder. The globals change only when the folders are
    // worked out again.
    Touch(Base + "/prog/KorvalentaQV.$$$");
    WorkOutFolders();
    EXPECT_EQ(SettingsFolder, Base + "/prog");
}

// On a new account the configuration folder itself may be missing.
TEST_F(StartUpTest, SettingsFolderIsMadeWithItsParentsPrivately) {
    // Sets mode 0750, which differs from the 0700 given to new folders, so the check at the end
    // can tell an untouched folder from one whose mode was reset.
    fs::permissions(Base, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec);
    // Neither /home nor /home/.config exists under Base yet, so three levels have to be made in
    // one call.
    SystemFolders().AppDataFolder = [this] { return Base + "/home/.config"; };
    WorkOutFolders();
    EXPECT_EQ(SettingsFolder, Base + "/home/.config/KorvalentaQV");
    for (const char* made : {"/home", "/home/.config", "/home/.config/KorvalentaQV"}) {
        struct stat st {};
        ASSERT_EQ(::stat((Base + made).c_str(), &st), 0) << made;
        // The mask drops the file type bits and leaves the permissions. Each new level is checked,
        // since a private last folder under open parents would not be enough.
        EXPECT_EQ(st.st_mode & 0777, 0700u) << made;
    }
    // A folder that was there keeps its mode.
    struct stat st {};
    ASSERT_EQ(::stat(Base.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0750u);
    // Saving shows that the folder just made can really be written to.
    SaveSettings();
    EXPECT_TRUE(fs::is_regular_file(SettingsFile));

    // A doubled slash and a trailing one give empty parts, which must be passed over and not taken
    // for folders to make.
    EXPECT_TRUE(CreatePrivateFolderPath(Base + "/a//b/"));
    EXPECT_TRUE(fs::is_directory(Base + "/a/b"));
    Touch(Base + "/file");
    // A plain file stands where a parent folder is needed, so the path cannot be made and the call
    // reports it.
    EXPECT_FALSE(CreatePrivateFolderPath(Base + "/file/sub"));
}

TEST_F(StartUpTest, TempRootIsPrivateAndPrefersTheRuntimeFolder) {
    WorkOutFolders();
    EXPECT_EQ(TempRoot, Base + "/tmp/KorvalentaQV");
    struct stat st {};
    // lstat does not follow links. If the root were a symbolic link, its own mode would be
    // compared here and not that of the folder behind it.
    ASSERT_EQ(::lstat(TempRoot.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);

    fs::create_directories(Base + "/run");
    // Once the hook names a runtime folder, that one wins over the temporary folder, which is
    // still there.
    SystemFolders().RuntimeFolder = [this] { return Base + "/run"; };
    WorkOutFolders();
    EXPECT_EQ(TempRoot, Base + "/run/KorvalentaQV");
}

TEST_F(StartUpTest, TempRootThatIsALinkOrAFileIsNotUsed) {
    fs::create_directories(Base + "/elsewhere");
    // The name is taken by a link to a real folder. Following it would put the run's files in a
    // place somebody else chose.
    fs::create_directory_symlink(Base + "/elsewhere", Base + "/tmp/KorvalentaQV");
    std::string root = PrepareTempRoot(Base + "/tmp");
    EXPECT_NE(root, Base + "/tmp/KorvalentaQV");
    // rfind with position 0 tests for a prefix: the substitute keeps the usual name, then a dot
    // and an ending that the test leaves open.
    EXPECT_EQ(root.rfind(Base + "/tmp/KorvalentaQV.", 0), 0u) << root;
    EXPECT_TRUE(fs::is_directory(root));
    EXPECT_FALSE(fs::is_symlink(root));

    fs::create_directories(Base + "/other");
    // The second way for the name to be taken, a plain file, must also lead to a different folder.
    Touch(Base + "/other/KorvalentaQV");
    root = PrepareTempRoot(Base + "/other");
    EXPECT_TRUE(fs::is_directory(root));
    EXPECT_NE(root, Base + "/other/KorvalentaQV");
}

// When the shared root is not usable, the private one made instead goes at quit;
// the shared one stays.
TEST_F(StartUpTest, PrivateTempRootIsRemovedAtQuit) {
    fs::create_directories(Base + "/elsewhere");
    // Stands behind the link, to show at the end that the clean-up did not reach through it.
    Touch(Base + "/elsewhere/precious");
    fs::create_directory_symlink(Base + "/elsewhere", Base + "/tmp/KorvalentaQV");
    WorkOutFolders();
    // A copy, because TempRoot is a global that the next WorkOutFolders overwrites.
    const std::string root = TempRoot;
    ASSERT_NE(root, Base + "/tmp/KorvalentaQV");
    EXPECT_TRUE(StartInstance());
    CreateRunFolder();
    // Leaves a file in the run folder, so that removing the folder has to deal with contents.
    Touch(RunTempFolder + "/Prv2.bmp");
    ASSERT_TRUE(fs::exists(root + "/KorvalentaQV.lock"));
    // The order matters: the run folder and the lock file both lie inside the private root, so
    // they go before the root itself.
    RemoveRunFolder();
    EndInstance();
    RemovePrivateTempRoot();
    EXPECT_FALSE(fs::exists(root));
    EXPECT_TRUE(fs::is_symlink(Base + "/tmp/KorvalentaQV"));
    EXPECT_TRUE(fs::exists(Base + "/elsewhere/precious"));

    // Removes only the link. The usual name is free again, WorkOutFolders makes the shared root
    // under it, and the same RemovePrivateTempRoot call must now leave the root alone.
    fs::remove(Base + "/tmp/KorvalentaQV");
    WorkOutFolders();
    ASSERT_EQ(TempRoot, Base + "/tmp/KorvalentaQV");
    EXPECT_TRUE(StartInstance());
    EndInstance();
    RemovePrivateTempRoot();
    EXPECT_TRUE(fs::is_directory(TempRoot));
}

// The last viewer to quit takes the lock file and the root with it; one that
// quits while another runs leaves both.
TEST_F(StartUpTest, LockFileAndRootGoWithTheLastViewer) {
    fs::create_directories(Base + "/run");
    // The root lies in the runtime folder here, the case in which the last viewer removes the root
    // as well as the lock file.
    SystemFolders().RuntimeFolder = [this] { return Base + "/run"; };
    WorkOutFolders();
    const std::string lock = TempRoot + "/KorvalentaQV.lock";
    ASSERT_TRUE(StartInstance());
    CreateRunFolder();

    // Another viewer starts, says so through the pipe, and runs until told to end.
    int started[2], end[2];
    // Two pipes set the order without sleeping: the child reports on the first that it runs, and
    // waits on the second until the parent lets it quit.
    ASSERT_EQ(::pipe(started), 0);
    ASSERT_EQ(::pipe(end), 0);
    const pid_t other = ::fork();
    // The child sends 'a' if StartInstance found it alone and 's' if it shares the root, then
    // blocks in read. It ends with _exit so that neither the rest of the test program nor the
    // fixture's destructors run a second time in the copy.
    if (other == 0) {
        const bool alone = StartInstance();
        CreateRunFolder();
        char c = alone ? 'a' : 's';
        (void)!::write(started[1], &c, 1);
        (void)!::read(end[0], &c, 1);
        RemoveRunFolder();
        EndInstance();
        ::_exit(0);
    }
    char answer = 0;
    // Blocks until the child has started, so the parent's quit below surely happens while another
    // viewer runs.
    ASSERT_EQ(::read(started[0], &answer, 1), 1);
    EXPECT_EQ(answer, 's');

    RemoveRunFolder();
    EndInstance();
    EXPECT_TRUE(fs::exists(lock));

    char go = 'q';
    // Releases the child, now the last viewer. The parent waits for it to exit before looking, or
    // the lock file might still be there.
    ASSERT_EQ(::write(end[1], &go, 1), 1);
    int status = 0;
    ::waitpid(other, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_FALSE(fs::exists(lock));
    EXPECT_FALSE(fs::exists(TempRoot));
    // Only the viewer's own root goes; the runtime folder that holds it stays.
    EXPECT_TRUE(fs::is_directory(Base + "/run"));

    // The next viewer makes them again.
    EXPECT_TRUE(StartInstance());
    EXPECT_TRUE(fs::exists(lock));
    EndInstance();
    for (int fd : {started[0], started[1], end[0], end[1]}) ::close(fd);

    // In the shared temporary folder the root stays, lest another user take its name.
    SystemFolders().RuntimeFolder = [] { return std::string(); };
    // An empty runtime folder means there is none, so the root falls back to the temporary folder.
    // There EndInstance removes the lock file only.
    WorkOutFolders();
    ASSERT_EQ(TempRoot, Base + "/tmp/KorvalentaQV");
    EXPECT_TRUE(StartInstance());
    EndInstance();
    EXPECT_FALSE(fs::exists(TempRoot + "/KorvalentaQV.lock"));
    EXPECT_TRUE(fs::is_directory(TempRoot));
}

TEST_F(StartUpTest, RunFolderNameAndCollisions) {
    // Starts with zeros, so only the day and the time are set. The name is day, hour, minute and
    // second in two digits each, a dot and the drawn number in three: 7, 23:05:09 and 42 give
    // 07230509.042.
    std::tm now{};
    now.tm_mday = 7;
    now.tm_hour = 23;
    now.tm_min = 5;
    now.tm_sec = 9;
    EXPECT_EQ(RunFolderName(now, 42), "07230509.042");
    EXPECT_EQ(RunFolderName(now, 0), "07230509.000");

    std::string root = Base + "/tmp";
    // Occupies the name that the first draw will give.
    fs::create_directory(root + "/07230509.005");
    int calls = 0;
    // The first draw, 5, meets the existing folder and the second, 7, is free, so exactly two
    // draws are made.
    std::string path = CreateRunFolderIn(root, now, [&] { return ++calls == 1 ? 5 : 7; });
    EXPECT_EQ(path, root + "/07230509.007");
    EXPECT_EQ(calls, 2);
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);

    // Two runs in one second never share a folder, even when every draw collides.
    std::string again = CreateRunFolderIn(root, now, [] { return 7; });
    // The draw gives 7 each time and that folder now exists, so drawing again cannot help. The
    // call still has to end and return a new folder; which name it takes is left open.
    EXPECT_FALSE(again.empty());
    EXPECT_NE(again, path);
    EXPECT_TRUE(fs::is_directory(again));
}

TEST_F(StartUpTest, CreateAndRemoveRunFolder) {
    WorkOutFolders();
    CreateRunFolder();
    const std::string name = fs::path(RunTempFolder).filename().string();
    // Eight digits, the dot at index 8 and three more digits make twelve characters.
    ASSERT_EQ(name.size(), 12u) << RunTempFolder;
    for (size_t i = 0; i < name.size(); ++i) {
        if (i == 8) {
            EXPECT_EQ(name[i], '.');
        } else {
            EXPECT_TRUE(name[i] >= '0' && name[i] <= '9') << name;
        }
    }
    EXPECT_EQ(fs::path(RunTempFolder).parent_path().string(), TempRoot);
    EXPECT_EQ(PreviewCacheFiles[1], RunTempFolder + "/Prv1.bmp");
    EXPECT_EQ(PreviewCacheFiles[2], RunTempFolder + "/Prv2.bmp");

    // Removing the folder deletes its files and links, never what a link points to.
    fs::create_directories(Base + "/keep");
    Touch(Base + "/keep/precious");
    Touch(RunTempFolder + "/Prv1.bmp");
    // A link inside the run folder. The removal must delete the link itself and not descend into
    // the folder it names.
    fs::create_directory_symlink(Base + "/keep", RunTempFolder + "/link");
    RemoveRunFolder();
    EXPECT_FALSE(fs::exists(RunTempFolder));
    EXPECT_TRUE(fs::exists(Base + "/keep/precious"));
}

TEST_F(StartUpTest, LeftOverRunFoldersGoOnlyWhenNoOtherInstanceRuns) {
    WorkOutFolders();
    // Another viewer runs and holds the lock.
    const pid_t child = ::fork();
    // The child keeps the lock while it sleeps. Five seconds is only an upper bound, as the parent
    // kills it sooner, and it calls no EndInstance.
    if (child == 0) {
        StartInstance();
        ::sleep(5);
        ::_exit(0);
    }
    // Waits up to 200 times 10 ms, two seconds, for the lock file, then 200 ms more, because the
    // file can be seen a moment before the lock on it is held.
    for (int i = 0; i < 200 && !fs::exists(TempRoot + "/KorvalentaQV.lock"); ++i) ::usleep(10000);
    ::usleep(200000);

    // Named like a run folder, digits and all, and holding only a plain file: what a viewer that
    // did not quit properly leaves behind.
    const std::string old = TempRoot + "/01020304.111";
    fs::create_directory(old);
    Touch(old + "/Prv2.bmp");
    // Also has the name of a run folder, but contains a folder, which a run does not make; the
    // clean-up has to leave it.
    const std::string nested = TempRoot + "/05060708.222";
    fs::create_directories(nested + "/sub");
    Touch(TempRoot + "/stray.txt");
    fs::create_directories(Base + "/keep");
    Touch(Base + "/keep/precious");
    fs::create_directory_symlink(Base + "/keep", TempRoot + "/link");

    // Not alone, so the old folders may belong to the running viewer and must stay. EndInstance
    // then drops this attempt before the next one.
    EXPECT_FALSE(StartInstance());
    EXPECT_TRUE(fs::exists(old + "/Prv2.bmp"));
    EndInstance();
    ::kill(child, SIGKILL);
    // Waiting for the killed child makes sure the system has released its lock before
    // StartInstance is tried again.
    int status = 0;
    ::waitpid(child, &status, 0);

    // Alone: old run folders go; plain files, links and nested folders stay.
    EXPECT_TRUE(StartInstance());
    EXPECT_FALSE(fs::exists(old));
    EXPECT_TRUE(fs::exists(nested + "/sub"));
    EXPECT_TRUE(fs::exists(TempRoot + "/stray.txt"));
    EXPECT_TRUE(fs::is_symlink(TempRoot + "/link"));
    EXPECT_TRUE(fs::exists(Base + "/keep/precious"));
}

TEST(CommandLineTest, OneArgumentIsTheExactPathAndSeveralAreJoinedOnlyToAFile) {
    // An array and not a pointer to a literal, because mkdtemp writes the unique ending over the
    // XXXXXX.
    char pattern[] = "/tmp/kqv-args-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    const std::string folder = pattern;
    std::ofstream(folder + "/my file.pat") << "x";
    std::ofstream(folder + "/a b c.dst") << "x";
    // Its name is what "sub" and "folder.dst" give when joined, to show that joining counts only
    // when the result is a file and not a folder.
    fs::create_directory(folder + "/sub folder.dst");
    struct Case {
        std::vector<std::string> Args;
        std::string Path;
    };
    // A single argument is returned untouched, with its quotes and outer blanks. Several are
    // joined with one blank between them and a surrounding pair of quotes is dropped: "/a", "b"
    // and "c.dst" become "/a b c.dst", which exists. If the joined name is no file, the first
    // argument is the answer.
    const Case cases[] = {
        {{"kqv"}, ""},
        {{"kqv", "\"/home/me/my file.pat\""}, "\"/home/me/my file.pat\""},
        {{"kqv", "/a/quote\"s.dst"}, "/a/quote\"s.dst"},
        {{"kqv", " /x.pat "}, " /x.pat "},
        {{"kqv", folder + "/my", "file.pat"}, folder + "/my file.pat"},
        {{"kqv", folder + "/a", "b", "c.dst"}, folder + "/a b c.dst"},
        {{"kqv", "\"" + folder + "/my", "file.pat\""}, folder + "/my file.pat"},
        // Joined, they name no file (or a folder): the first argument.
        {{"kqv", "/nowhere/my", "file.pat"}, "/nowhere/my"},
        {{"kqv", folder + "/my file.pat", folder + "/a b c.dst"}, folder + "/my file.pat"},
        {{"kqv", folder + "/sub", "folder.dst"}, folder + "/sub"},
    };
    for (const Case& c : cases) EXPECT_EQ(GetCommandLinePath(c.Args), c.Path) << c.Args.size();
    fs::remove_all(folder);
}

// Runs problem(path) as the unprivileged user "nobody", for whom permissions hold
// even when the tests run as root; gives its answer, or nullopt when that user
// cannot be taken.
std::optional<std::string> ProblemAsNobody(const std::string& path) {
    // Carries the answer out of the child, which cannot go back to being root once it has changed
    // user.
    int pipeFds[2];
    if (::pipe(pipeFds) != 0) return std::nullopt;
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipeFds[0]);
        // The group goes first: after setuid the process would no longer have the right to change
        // it.
        if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(3);
        const std::string answer = FileProblem(path);
        // An empty answer writes 0 bytes, which equals its size, so a readable file still ends
        // with status 0.
        const bool written = ::write(pipeFds[1], answer.data(), answer.size()) ==
                             static_cast<ssize_t>(answer.size());
        ::_exit(written ? 0 : 4);
    }
    ::close(pipeFds[1]);
    std::string answer;
    char buffer[256];
    // Reads until the end of the pipe. That end comes only because the parent has closed its own
    // writing side and the child's closes when it exits.
    for (ssize_t n; (n = ::read(pipeFds[0], buffer, sizeof buffer)) > 0;)
        answer.append(buffer, static_cast<size_t>(n));
    ::close(pipeFds[0]);
    int status = 0;
    // A failed fork, a child that was stopped or a status other than 0 gives no answer, as
    // distinct from the empty answer of a file that can be read.
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return std::nullopt;
    return answer;
}

// Why a file cannot be read, before any reader tries it: in the system's words
// when it cannot be opened, and for a pipe, a device or a file of no bytes.
TEST(CommandLineTest, FileThatCannotBeReadIsNamedWithTheReason) {
    char pattern[] = "/tmp/kqv-open-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    const std::string folder = pattern;
    // mkdtemp makes the folder for its owner only. The right to pass through lets the user nobody
    // reach the files, so that the mode of the file itself decides.
    fs::permissions(folder, fs::perms::owner_all | fs::perms::others_exec | fs::perms::group_exec);
    std::ofstream(folder + "/ok.dst") << "x";
    std::ofstream(folder + "/secret.dst") << "x";
    std::ofstream(folder + "/empty.dst");
    fs::permissions(folder + "/secret.dst", fs::perms::none);
    fs::create_directory(folder + "/x.dst");
    // A pipe with no writer would block an ordinary open for reading, so FileProblem has to answer
    // without waiting on it.
    ASSERT_EQ(::mkfifo((folder + "/pipe.dst").c_str(), 0600), 0);
    struct Case {
        std::string Path, Problem, Line;
    };
    const std::string cannot = "KorvalentaQV: cannot open ";
    // The line repeats the problem after "cannot open", except for the empty file: that one can be
    // opened, so its line leaves the words out. No problem gives an empty line.
    const Case cases[] = {
        {folder + "/ok.dst", "", ""},
        {folder + "/nope.dst", "No such file or directory",
         cannot + folder + "/nope.dst: No such file or directory"},
        {folder + "/x.dst", "Is a directory", cannot + folder + "/x.dst: Is a directory"},
        {folder + "/pipe.dst", "Not a regular file", cannot + folder + "/pipe.dst: Not a regular file"},
        {"/dev/null", "Not a regular file", cannot + "/dev/null: Not a regular file"},
        {folder + "/empty.dst", "Empty file", "KorvalentaQV: " + folder + "/empty.dst: Empty file"},
        {folder + "/ok.dst/inside.dst", "Not a directory",
         cannot + folder + "/ok.dst/inside.dst: Not a directory"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FileProblem(c.Path), c.Problem) << c.Path;
        EXPECT_EQ(CannotOpenLine(c.Path), c.Line) << c.Path;
    }
    // Root may read a file of mode 000: the permission is tried as another user then.
    const std::string secret = folder + "/secret.dst";
    if (::geteuid() != 0) {
        EXPECT_EQ(FileProblem(secret), "Permission denied");
        EXPECT_EQ(CannotOpenLine(secret), cannot + secret + ": Permission denied");
    } else if (const std::optional<std::string> asNobody = ProblemAsNobody(secret)) {
        EXPECT_EQ(*asNobody, "Permission denied");
        // The counterpart: the same user can read the ordinary file, so the refusal above comes
        // from that file's mode and not from the folder.
        EXPECT_EQ(ProblemAsNobody(folder + "/ok.dst"), std::optional<std::string>(""));
    } else {
        std::cout << "[  SKIPPED ] the permission case: running as root, and the user nobody cannot be taken\n";
    }
    fs::remove_all(folder);
}

TEST(CommandLineTest, RefusalSaysWhyInOneLine) {
    char pattern[] = "/tmp/kqv-refusal-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    const std::string folder = pattern;
    fs::create_directory(folder + "/designs.dst");
    struct Case {
        std::string Path;
        std::string Line;
    };
    // The path is judged by whether it is empty, then a folder, then of a known kind. An empty
    // line means no refusal, as for the missing .dst file.
    const Case cases[] = {
        {"", "KorvalentaQV: no file given (usage: KorvalentaQV FILE | --help | --version)"},
        {folder, "KorvalentaQV: " + folder + ": is a folder, not a pattern file"},
        {"/x/readme.doc", "KorvalentaQV: /x/readme.doc: not a kind of file the viewer shows"},
        {"/x/noextension", "KorvalentaQV: /x/noextension: not a kind of file the viewer shows"},
        // A folder is refused whatever its name; a missing file goes on to its reader.
        {folder + "/designs.dst", "KorvalentaQV: " + folder + "/designs.dst: is a folder, not a pattern file"},
        {"/x/missing.dst", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(CommandLineRefusal(c.Path), c.Line) << c.Path;
    fs::remove_all(folder);
}

// Options as GNU programs read them; the window system's own, with their values,
// are kept for it, and "--" ends the options.
TEST(CommandLineTest, OptionsAreReadAsGnuProgramsReadThem) {
    using Options = std::vector<std::string>;
    const std::string tryHelp = "\nTry 'KorvalentaQV --help' for more information.";
    struct Case {
        std::vector<std::string> Args;
        CommandLineRequest Request;
        std::string Path, Line;
        Options WindowSystem;
    };
    // An option of the window system takes its value from the next argument or after "=", so
    // "fusion" is not read as a file name, and "-platform" in last place lacks its value. After
    // "--", names with a leading dash are operands. A refusal for the kind of file keeps the path;
    // one for an option or an extra operand leaves it empty.
    const Case cases[] = {
        {{"kqv", "-style", "fusion", "a.dst"}, CommandLineRequest::View, "a.dst", "", {"-style", "fusion"}},
        {{"kqv", "a.dst", "--platform", "offscreen", "-reverse", "-style=fusion"},
         CommandLineRequest::View,
         "a.dst",
         "",
         {"--platform", "offscreen", "-reverse", "-style=fusion"}},
        {{"kqv", "--", "-odd-name.dst"}, CommandLineRequest::View, "-odd-name.dst", "", {}},
        {{"kqv", "-"},
         CommandLineRequest::Refused,
         "-",
         "KorvalentaQV: -: not a kind of file the viewer shows",
         {}},
        {{"kqv", "--", "-style"},
         CommandLineRequest::Refused,
         "-style",
         "KorvalentaQV: -style: not a kind of file the viewer shows",
         {}},
        {{"kqv", "--foo", "a.dst"},
         CommandLineRequest::Refused,
         "",
         "KorvalentaQV: unrecognized option '--foo'" + tryHelp,
         {}},
        {{"kqv", "a.dst", "-x"},
         CommandLineRequest::Refused,
         "",
         "KorvalentaQV: unrecognized option '-x'" + tryHelp,
         {}},
        {{"kqv", "a.dst", "-platform"},
         CommandLineRequest::Refused,
         "",
         "KorvalentaQV: option '-platform' requires an argument" + tryHelp,
         {}},
        {{"kqv", "a.dst", "b.dst"},
         CommandLineRequest::Refused,
         "",
         "KorvalentaQV: extra operand 'b.dst'" + tryHelp,
         {}},
        {{"kqv", "-style", "fusion", "--", "a.dst", "-b.dst", "c.dst"},
         CommandLineRequest::Refused,
         "",
         "KorvalentaQV: extra operand '-b.dst'" + tryHelp,
         {}},
        {{"kqv", "a.dst", "--help"}, CommandLineRequest::Help, "", UsageLine(), {}},
        {{"kqv", "--", "--help"},
         CommandLineRequest::Refused,
         "--help",
         "KorvalentaQV: --help: not a kind of file the viewer shows",
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Args.size() > 1 ? c.Args[1] + " " + c.Args.back() : "");
        const CommandLineVerdict verdict = ReadCommandLine(c.Args);
        EXPECT_EQ(verdict.Request, c.Request);
        EXPECT_EQ(verdict.Path, c.Path);
        EXPECT_EQ(verdict.Line, c.Line);
        // The options must come through in their order and spelling, with the values still beside
        // them.
        EXPECT_EQ(verdict.WindowSystemOptions, c.WindowSystem);
    }
}

// A second name is an extra operand, but where the names joined name a file, as a
// launcher that split a name at its blanks leaves them.
TEST(CommandLineTest, SecondNameIsRefusedUnlessTheNamesJoinedNameAFile) {
    char pattern[] = "/tmp/kqv-operands-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    const std::string folder = pattern;
    std::ofstream(folder + "/my file.pat") << "x";
    std::ofstream(folder + "/b.dst") << "x";
    const CommandLineVerdict joined = ReadCommandLine({"kqv", folder + "/my", "file.pat"});
    EXPECT_EQ(joined.Request, CommandLineRequest::View);
    EXPECT_EQ(joined.Path, folder + "/my file.pat");
    // In the first list both names are files but the joined text is not. In the second, the first
    // two would join to a file, yet the third spoils it. Either way the message names args[2], the
    // second name given.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"kqv", folder + "/my file.pat", folder + "/b.dst"},
          std::vector<std::string>{"kqv", folder + "/my", "file.pat", folder + "/b.dst"}}) {
        const CommandLineVerdict verdict = ReadCommandLine(args);
        EXPECT_EQ(verdict.Request, CommandLineRequest::Refused) << args.size();
        EXPECT_EQ(verdict.Line, "KorvalentaQV: extra operand '" + args[2] +
                                    "'\nTry 'KorvalentaQV --help' for more information.");
    }
    fs::remove_all(folder);
}

TEST(PreviewAreaTest, SizesLessTheFrame) {
    // The frame is taken off each size. Size 0 is 9600 by 7200, giving 9600 - 90 = 9510 and 7200 -
    // 690 = 6510; size 1 is 12000 by 9000; size 2 is the whole screen, 19200 by 16200.
    BorderWidth = 90;
    NonClientHeight = 690;
    ScreenWidth = 19200;
    ScreenHeight = 16200;
    ComputePreviewArea(0);
    EXPECT_EQ(PreviewAreaWidth, 9510);
    EXPECT_EQ(PreviewAreaHeight, 6510);
    ComputePreviewArea(1);
    EXPECT_EQ(PreviewAreaWidth, 11910);
    EXPECT_EQ(PreviewAreaHeight, 8310);
    ComputePreviewArea(2);
    EXPECT_EQ(PreviewAreaWidth, 19110);
    EXPECT_EQ(PreviewAreaHeight, 15510);
}

}  // namespace
