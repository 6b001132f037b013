/*
 * Tests the preference store from three sides: typed values that survive a restart, the exact text
 * of the file with its checksum and parse errors, and the rules for when and how saves reach the
 * disk. Many tests change a value, step or restart the engine, and then parse the file from disk
 * instead of asking the store. Files sealed by hand let a test plant one chosen kind of damage
 * behind a correct checksum. A normal save puts a new main file in place and keeps the previous
 * one as the backup, which several checks rely on.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <bit>
#include <cerrno>
#include <cmath>
#include <csignal>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>

#include "harness/Harness.h"
#include "platform/device/AtomicFile.h"
#include "platform/device/DataFolderLock.h"
#include "platform/prefs/PrefStore.h"

namespace jam {
namespace {

using test::EngineTest;
namespace fs = std::filesystem;

// Tells whether a save happened: a save puts a new file in place, with a new number, so an
// unchanged number means nothing was written. A missing file gives 0.
ino_t Inode(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 ? st.st_ino : 0;
}

// Overwrites the file in place, around the store's own saving. Binary mode keeps each byte as
// given, and the stream closes on return, so the data is there for the next reader.
void WriteRaw(const std::string& path, std::string_view data) {
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    f.write(data.data(), static_cast<std::streamsize>(data.size()));
}

// Reads what is on disk, not what the store holds in memory. A missing or damaged file fails the
// test and gives an empty map, on which a caller's at() then throws.
PrefStore::Map ParseFile(const std::string& path) {
    PrefStore::Map m;
    std::string why;
    auto text = ReadFile(path);
    EXPECT_TRUE(text) << path;
    if (text) {
        EXPECT_TRUE(PrefStore::Parse(*text, m, &why)) << path << ": " << why;
    }
    return m;
}

// The checksum as documented (FNV-1a 64 over every byte before the end line), written out
// independently of the store so that a drift in the format shows here.
std::string Seal(const std::string& body, size_t count) {
    // The exclusive or comes before the multiplication, as FNV-1a demands, and the product wraps
    // at 64 bits. Reading bytes as unsigned keeps those above 0x7f from being sign-extended.
    uint64_t h = 14695981039346656037ull;
    for (unsigned char c : body) h = (h ^ c) * 1099511628211ull;
    // Sixteen hex digits and the closing null.
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(h));
    // The body must end with a newline so that the end line stands alone. The count is taken as
    // given, which lets a test seal a wrong one.
    return body + "end " + std::to_string(count) + " " + hex + "\n";
}

std::string Indexed(const char* prefix, size_t i) {
    return std::string(prefix).append(std::to_string(i));
}

class PrefStoreTest : public EngineTest {
protected:
    // Asked for anew on each call, so no test holds a reference across Restart().
    PrefStore& store() { return Prefs::Store(); }
    std::string MainPath() { return dir_.File("prefs.dat"); }
    std::string BackupPath() { return dir_.File("prefs.dat.bak"); }
};

TEST_F(PrefStoreTest, TrickyKeysStringsAndNumbersSurviveARestartExactly) {
    // Lengths are passed where bytes could be lost: the controls entry begins with a null byte and
    // would be empty without its 4. The entry that looks like a line carries raw tabs and
    // newlines, which would split the file into false entries if they were written unescaped.
    const std::vector<std::pair<std::string, std::string>> strings = {
        {"empty", ""},
        {"newlines", "line1\nline2\r\n"},
        {"tabs", "a\tb\t"},
        {"quotes", "say \"hi\" it's"},
        {"backslashes", "C:\\path\\n not a newline \\"},
        {"unicode", "Größe 日本語 🚗"},
        {"bad utf8", std::string("\xff\xfe\x80 x", 5)},
        {"controls", std::string("\x00\x01\x1b\x7f", 4)},
        {"looks like a line", "int\tk\t1\nend 1 0000000000000000"},
        {std::string("key\nwith\tbreaks\\", 16), "v"},
        {"", "empty key"},
        {"ключ", "non-ASCII key"},
    };
    // Chosen for what a trip through text can lose: the sign of zero, the smallest subnormal, the
    // extremes and both infinities. 16777217 is one more than 2 to the 24th, which a float cannot
    // hold, so it is already 16777216 before it is stored.
    const std::vector<float> floats = {0.1f,
                                       -0.0f,
                                       1.f / 3.f,
                                       3.14159274f,
                                       std::numeric_limits<float>::denorm_min(),
                                       std::numeric_limits<float>::min(),
                                       std::numeric_limits<float>::max(),
                                       std::numeric_limits<float>::lowest(),
                                       std::numeric_limits<float>::infinity(),
                                       -std::numeric_limits<float>::infinity(),
                                       16777217.f,
                                       -1e-30f};
    const std::vector<int> ints = {0, -1, 1, std::numeric_limits<int>::min(),
                                   std::numeric_limits<int>::max()};

    for (auto& [k, v] : strings) store().SetString(k, v);
    for (size_t i = 0; i < floats.size(); ++i) store().SetFloat(Indexed("f", i), floats[i]);
    for (size_t i = 0; i < ints.size(); ++i) store().SetInt(Indexed("i", i), ints[i]);
    // Kept out of the list because it is only checked for being NaN, not for its exact bits.
    store().SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
    Restart();

    for (auto& [k, v] : strings) EXPECT_EQ(store().GetString(k, "absent"), v) << "key " << k;
    // Compared by bits, since -0.0 equals 0.0 and a lost sign would go unnoticed. The default of
    // 42 is not in the list, so a missing key cannot pass.
    for (size_t i = 0; i < floats.size(); ++i)
        EXPECT_EQ(std::bit_cast<uint32_t>(store().GetFloat(Indexed("f", i), 42.f)),
                  std::bit_cast<uint32_t>(floats[i]))
            << "float " << floats[i];
    for (size_t i = 0; i < ints.size(); ++i)
        EXPECT_EQ(store().GetInt(Indexed("i", i), 42), ints[i]);
    EXPECT_TRUE(std::isnan(store().GetFloat("nan", 0.f)));
    // The extra one is the nan key: 12 + 12 + 5 + 1 = 30. A stored string mistaken for an entry
    // would raise the number.
    EXPECT_EQ(store().Keys().size(), strings.size() + floats.size() + ints.size() + 1);
    EXPECT_FALSE(log_.AnyAtLevel(LogLevel::Warning)) << log_.Joined();
}

TEST_F(PrefStoreTest, FileIsLocaleFreeTextWithHeaderEntriesAndEndLine) {
    store().SetInt("CurrentLevel", 7);
    store().SetFloat("Volume", 0.5f);
    store().SetString("Name", "a\tb");
    ASSERT_TRUE(store().Save());
    // Entries come in key order, not in the order they were set: Name was set last but stands
    // before Volume. The tab inside the value is escaped because a raw tab separates fields.
    std::string body =
        "jamboree-prefs 1\n"
        "int\tCurrentLevel\t7\n"
        "string\tName\ta\\tb\n"
        "float\tVolume\t0.5\n";
    EXPECT_EQ(*ReadFile(MainPath()), Seal(body, 3));
}

TEST_F(PrefStoreTest, ReadingAnotherTypeGivesTheDefaultAndSettingReplacesTheType) {
    store().SetFloat("k", 2.5f);
    // A key holds one typed value and reads do not convert, so 2.5 is not turned into 2 and the
    // default comes back, although the key exists.
    EXPECT_EQ(store().GetInt("k", -3), -3);
    EXPECT_EQ(store().GetString("k", "d"), "d");
    EXPECT_TRUE(store().HasKey("k"));
    store().SetInt("k", 4);
    EXPECT_EQ(store().GetInt("k", -3), 4);
    // The int took the float's place, so the old 2.5 is gone and the float read falls back to its
    // default.
    EXPECT_EQ(store().GetFloat("k", 9.f), 9.f);
    Restart();
    EXPECT_EQ(store().GetInt("k", -3), 4);
    EXPECT_EQ(store().GetFloat("absent", 1.5f), 1.5f);
    EXPECT_FALSE(store().HasKey("absent"));
}

TEST_F(PrefStoreTest, FlushesAtTheEndOfAChangingFrameOnly) {
    store().SetInt("Coins", 10);
    EXPECT_FALSE(fs::exists(MainPath()));  // nothing written mid-frame
    Step();
    EXPECT_EQ(std::get<int>(ParseFile(MainPath()).at("Coins")), 10);
    ino_t written = Inode(MainPath());

    Step(5);
    // Setting an equal value does not count as a change, so the write seen below comes from the
    // new NaN key alone.
    store().SetInt("Coins", 10);  // the same value again
    store().SetFloat("NaN", std::nanf(""));
    Step();
    ino_t afterNaN = Inode(MainPath());
    EXPECT_NE(afterNaN, written);
    store().SetFloat("NaN", std::nanf(""));  // NaN equals itself here: no new save
    // Removing a key that does not exist must not cause a save either.
    store().DeleteKey("absent");
    Step(3);
    EXPECT_EQ(Inode(MainPath()), afterNaN);
    EXPECT_FALSE(store().dirty());

    store().SetInt("Coins", 11);
    Step();
    EXPECT_EQ(std::get<int>(ParseFile(MainPath()).at("Coins")), 11);
    // The backup lags one save behind: the main file has 11 and the backup still has 10.
    EXPECT_EQ(std::get<int>(ParseFile(BackupPath()).at("Coins")), 10);  // the previous save
}

TEST_F(PrefStoreTest, ExitSavesWhatTheLastFrameDidNotFlush) {
    store().SetInt("CurrentLevel", 3);
    Step();
    store().SetInt("CurrentLevel", 4);  // changed after the last flush
    store().DeleteKey("gone");
    Restart();
    // Only the save on exit can produce 4; the last frame had flushed 3.
    EXPECT_EQ(store().GetInt("CurrentLevel"), 4);
    store().DeleteAll();
    Restart();
    // The emptied store has to be written too. If it were not, the next start would bring
    // CurrentLevel back from the older file.
    EXPECT_TRUE(store().Keys().empty());
}

TEST_F(PrefStoreTest, TruncatedFileFallsBackToTheBackupAndKeepsItUntilARepairLands) {
    store().SetInt("CurrentLevel", 1);
    Step();
    store().SetInt("CurrentLevel", 2);
    Step();
    std::string full = *ReadFile(MainPath());
    // After two saves the main file holds 2 and the backup 1. Half of the main file has no end
    // line, so it can be recognized as cut off.
    WriteRaw(MainPath(), full.substr(0, full.size() / 2));
    log_.Clear();
    Restart();

    // The fallback costs one save: the value goes back from 2 to 1.
    EXPECT_EQ(store().GetInt("CurrentLevel"), 1);
    EXPECT_TRUE(log_.Contains("Prefs file " + MainPath() + " is unusable (truncated: no end line)"))
        << log_.Joined();
    EXPECT_TRUE(log_.Contains("Prefs loaded from the backup " + BackupPath()));

    // The damaged file must not be rotated over the only good copy.
    store().SetInt("CurrentLevel", 5);
    Step();
    EXPECT_EQ(std::get<int>(ParseFile(MainPath()).at("CurrentLevel")), 5);
    // The save that repairs the main file leaves the backup alone, so a good copy exists
    // throughout.
    EXPECT_EQ(std::get<int>(ParseFile(BackupPath()).at("CurrentLevel")), 1);
    store().SetInt("CurrentLevel", 6);
    Step();
    // With a sound main file again, the usual rotation resumes and 5 moves to the backup.
    EXPECT_EQ(std::get<int>(ParseFile(BackupPath()).at("CurrentLevel")), 5);
}

TEST_F(PrefStoreTest, GarbageEverywhereStartsWithDefaultsAndSaysWhy) {
    WriteRaw(MainPath(), "\x89PNG garbage\n\0\0\0");
    // Well formed apart from its checksum, so the entry x must be refused even though it could be
    // read.
    WriteRaw(BackupPath(), "jamboree-prefs 1\nint\tx\t1\nend 1 0123456789abcdef\n");
    // Nothing was set, so the shutdown has nothing to save and the planted files are still there
    // for the new start.
    Restart();
    EXPECT_FALSE(store().HasKey("x"));
    EXPECT_EQ(store().GetInt("CurrentLevel", 0), 0);
    EXPECT_TRUE(
        log_.Contains("Prefs file " + MainPath() + " is unusable (bad header); trying the backup"));
    EXPECT_TRUE(log_.Contains("Prefs backup " + BackupPath() +
                              " is unusable (bad checksum); starting with empty prefs"));

    // Damaged main without any backup, and a backup standing in for a missing main.
    fs::remove(BackupPath());
    Restart();
    EXPECT_TRUE(store().Keys().empty());
    EXPECT_TRUE(
        log_.Contains("Prefs backup " + BackupPath() + " is missing; starting with empty prefs"));
    fs::remove(MainPath());
    WriteRaw(BackupPath(), Seal("jamboree-prefs 1\nint\tx\t1\n", 1));
    // Clears the messages of the earlier restarts, so the one checked below must come from this
    // start.
    log_.Clear();
    Restart();
    EXPECT_EQ(store().GetInt("x"), 1);
    EXPECT_TRUE(log_.Contains("Prefs file " + MainPath() + " is missing; trying the backup"));
}

TEST_F(PrefStoreTest, FirstStartIsQuiet) {
    EXPECT_TRUE(store().Keys().empty());
    Step();
    EXPECT_FALSE(fs::exists(MainPath()));  // nothing changed, nothing written
    // With neither file present nothing has been lost, so this start logs nothing, unlike a
    // missing main file with a backup beside it.
    EXPECT_TRUE(log_.entries().empty()) << log_.Joined();
}

TEST_F(PrefStoreTest, FailedWriteKeepsTheValuesAndRetriesOnceASecond) {
    store().SetInt("Coins", 1);
    Step();
    // A directory under the temp file's name makes opening that file for writing fail.
    fs::create_directory(MainPath() + ".tmp");  // the temp file cannot be created
    store().SetInt("Coins", 2);
    log_.Clear();
    // The first frame fails and the other 29 do not try again, so the message appears once and not
    // thirty times.
    Step(30);
    EXPECT_EQ(log_.Count("Couldn't write " + MainPath()), 1) << log_.Joined();
    EXPECT_TRUE(store().dirty());
    EXPECT_EQ(store().GetInt("Coins"), 2);
    StepSeconds(1.0);
    EXPECT_EQ(log_.Count("Couldn't write " + MainPath()), 2);

    fs::remove(MainPath() + ".tmp");
    // No value is set here: the store is still dirty from before, and the next retry alone must
    // write the 2.
    StepSeconds(1.0);
    EXPECT_FALSE(store().dirty());
    EXPECT_EQ(std::get<int>(ParseFile(MainPath()).at("Coins")), 2);
}

TEST_F(PrefStoreTest, AFailedFolderSyncCountsAsAFailedSaveAndIsRetried) {
    store().SetInt("Coins", 1);
    Step();
    // Stands in for the real folder sync and reports an I/O error, so the save fails at that step
    // and not while writing the file.
    SetFolderSyncForTesting([](int) {
        errno = EIO;
        return -1;
    });
    store().SetInt("Coins", 2);
    log_.Clear();
    Step();
    EXPECT_TRUE(log_.Contains("Couldn't sync the folder " + dir_.path() + ": ")) << log_.Joined();
    EXPECT_TRUE(store().dirty());

    // A folder that cannot be synced at all (EINVAL) is as good as it gets: done.
    SetFolderSyncForTesting([](int) {
        errno = EINVAL;
        return -1;
    });
    // Waits out the pause between retries, so that the second attempt meets the new result.
    StepSeconds(1.0);
    EXPECT_FALSE(store().dirty());
    // The hook is not tied to this engine, so it has to be taken out again before other tests run.
    SetFolderSyncForTesting(nullptr);
    EXPECT_EQ(std::get<int>(ParseFile(MainPath()).at("Coins")), 2);
}

TEST_F(PrefStoreTest, AStoreOnAFolderAnotherProcessHoldsLoadsButNeverWrites) {
    store().SetInt("Coins", 7);
    Step();
    engine_.reset();  // our game quits and lets the folder go
    // One pipe for each direction: the child reports on ready that it has tried for the folder,
    // and the parent tells it to quit on release.
    int ready[2], release[2];
    ASSERT_EQ(::pipe(ready), 0);
    ASSERT_EQ(::pipe(release), 0);
    pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {  // the other game: holds the folder until told to quit
        // The lock lives in this local while the read below blocks. The child leaves through
        // _exit, so none of the test's own cleanup runs a second time in it.
        auto lock = DataFolderLock::Acquire(dir_.path());
        char c = lock ? 1 : 0;
        if (::write(ready[1], &c, 1) != 1) ::_exit(2);
        if (::read(release[0], &c, 1) < 0) ::_exit(3);
        ::_exit(0);
    }
    char held = 0;
    // Blocks until the child has reported, so the new engine cannot race it for the folder.
    ASSERT_EQ(::read(ready[0], &held, 1), 1);
    // Even without the lock the child waits on the release pipe, so it must be killed before it
    // can be waited for.
    if (!held) {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
        FAIL() << "the other process could not take the free folder";
    }
    log_.Clear();
    engine_ = std::make_unique<Engine>(MakeConfig());
    EXPECT_EQ(store().GetInt("Coins"), 7);
    EXPECT_TRUE(store().readOnly());
    EXPECT_TRUE(
        log_.Contains("Prefs will not be saved: another game is running on the data folder"))
        << log_.Joined();
    store().SetInt("Coins", 8);
    Step();
    // Shutting down is a second chance to save, so the check for 7 comes after both the frame and
    // the exit.
    engine_.reset();
    EXPECT_EQ(std::get<int>(ParseFile(MainPath()).at("Coins")), 7);
    char c = 0;
    // The byte ends the child's read, after which it exits and can be collected.
    EXPECT_EQ(::write(release[1], &c, 1), 1);
    ::waitpid(pid, nullptr, 0);
    for (int fd : {ready[0], ready[1], release[0], release[1]}) ::close(fd);
}

TEST(PrefStoreParseTest, RejectsEveryDamagedForm) {
    const std::string body = "jamboree-prefs 1\nint\ta\t1\nstring\tb\tx\\ny\n";
    const std::string good = Seal(body, 2);
    struct Case {
        const char* name;
        std::string text;
        std::string why;
    };
    // Seal gives most of the damaged entries a correct checksum, so that parsing gets as far as
    // the fault the case is about. Two cases sit just past a limit: 2147483648 is one more than
    // the largest int, and 1e39 exceeds the largest float of about 3.4e38. Losing even the final
    // newline counts as truncation, as does anything after the end line.
    const std::vector<Case> cases = {
        {"empty", "", "empty file"},
        {"other format", "hello\n", "bad header"},
        {"newer version", Seal("jamboree-prefs 2\n", 0), "unsupported version 2"},
        {"odd version", Seal("jamboree-prefs 1\x1b[2J\n", 0), "bad header"},
        {"header only", "jamboree-prefs 1\n", "truncated: no end line"},
        {"cut mid-entry", good.substr(0, body.size() - 3), "truncated: no end line"},
        {"cut at a line end", body, "truncated: no end line"},
        {"cut in end line", good.substr(0, good.size() - 5), "truncated: no end line"},
        {"no final newline", good.substr(0, good.size() - 1), "truncated: no end line"},
        {"bit flip",
         [&] {
             std::string t = good;
             // The header takes 17 bytes, so byte 20 is the tab after "int". The broken entry is
             // still reported as a bad checksum, which shows that the checksum is tested before
             // the entries.
             t[20] ^= 1;
             return t;
         }(),
         "bad checksum"},
        {"trailing bytes", good + "x\n", "truncated: no end line"},
        {"wrong count", Seal(body, 3), "entry count 3 does not match 2 entries"},
        {"short checksum", body + "end 2 abc\n", "bad end line"},
        {"unknown type", Seal("jamboree-prefs 1\nbool\ta\t1\n", 1), "unknown type on line 2"},
        {"two fields", Seal("jamboree-prefs 1\nint\ta\n", 1), "bad entry on line 2"},
        {"four fields", Seal("jamboree-prefs 1\nint\ta\t1\t2\n", 1), "bad entry on line 2"},
        {"int with text", Seal("jamboree-prefs 1\nint\ta\t12x\n", 1), "bad int on line 2"},
        {"int overflow", Seal("jamboree-prefs 1\nint\ta\t2147483648\n", 1), "bad int on line 2"},
        {"int plus sign", Seal("jamboree-prefs 1\nint\ta\t+1\n", 1), "bad int on line 2"},
        {"empty int", Seal("jamboree-prefs 1\nint\ta\t\n", 1), "bad int on line 2"},
        {"locale comma", Seal("jamboree-prefs 1\nfloat\ta\t0,5\n", 1), "bad float on line 2"},
        {"float overflow", Seal("jamboree-prefs 1\nfloat\ta\t1e39\n", 1), "bad float on line 2"},
        {"bad escape", Seal("jamboree-prefs 1\nstring\ta\t\\q\n", 1), "bad string on line 2"},
        {"cut hex escape", Seal("jamboree-prefs 1\nstring\ta\t\\x4\n", 1), "bad string on line 2"},
        {"dangling backslash", Seal("jamboree-prefs 1\nstring\ta\\\tb\n", 1), "bad key on line 2"},
        {"raw control byte", Seal("jamboree-prefs 1\nstring\ta\tx\ry\n", 1),
         "bad string on line 2"},
        {"duplicate key", Seal("jamboree-prefs 1\nint\ta\t1\nfloat\ta\t2\n", 2),
         "duplicate key on line 3"},
    };
    for (auto& c : cases) {
        // Starts with an entry so that the check for an empty map proves that a failed parse
        // clears old content.
        PrefStore::Map out{{"stale", 1}};
        std::string why;
        EXPECT_FALSE(PrefStore::Parse(c.text, out, &why)) << c.name;
        EXPECT_EQ(why, c.why) << c.name;
        EXPECT_TRUE(out.empty()) << c.name;
    }
    PrefStore::Map out;
    ASSERT_TRUE(PrefStore::Parse(good, out));
    // The two characters of the escape \n in the file have become one real newline.
    EXPECT_EQ(out, (PrefStore::Map{{"a", 1}, {"b", std::string("x\ny")}}));
    EXPECT_FALSE(PrefStore::Parse(Seal("jamboree-prefs 1\nstring\t\\x41\t\\X\\x4a\n", 1), out));
    // Hex escapes work in keys and values alike: \x41 gives A and \x4A gives J.
    ASSERT_TRUE(PrefStore::Parse(Seal("jamboree-prefs 1\nstring\t\\x41\t\\x4A\n", 1), out));
    EXPECT_EQ(out, (PrefStore::Map{{"A", std::string("J")}}));
}

TEST_F(PrefStoreTest, JsonShowsShortFloatsAndSurvivesBadUtf8) {
    store().SetFloat("Volume", 0.1f);
    store().SetFloat("Broken", std::numeric_limits<float>::infinity());
    store().SetInt("Coins", 250);
    store().SetString("Name", "\xff");
    auto j = store().ToJson();
    EXPECT_EQ(j["Coins"], 250);
    // JSON has no way to write infinity, so the value turns into null.
    EXPECT_TRUE(j["Broken"].is_null());
    std::string text = store().ToJsonText(-1);
    // Widened to a double, 0.1f would print as 0.10000000149011612. The brace in the pattern also
    // shows that nothing follows the short form.
    EXPECT_NE(text.find("\"Volume\":0.1}"), std::string::npos) << text;
    // By default the JSON library throws when it dumps invalid UTF-8; here the bad byte must be
    // replaced instead.
    EXPECT_NE(text.find("\"Name\":\"\xef\xbf\xbd\""), std::string::npos)
        << text;  // replacement char
}

}  // namespace
}  // namespace jam
