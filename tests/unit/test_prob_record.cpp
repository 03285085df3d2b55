// The "prob.txt" record: key text, scan, append, creation, and files that must be left alone.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

#include "engine/prob_record.h"

#if defined(__linux__)
#include <linux/capability.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

#include "common/types.h"

namespace {

struct KeyCase {
    const char* name;
    std::int32_t wall;
    std::int8_t draws;
    std::vector<int> entries;  // need, unseen, need, unseen, ...
    std::string text;
};

// Key digits followed by zeros up to the 18 digits of nine kinds.
std::string digits(const std::string& lead) { return lead + std::string(18 - lead.size(), '0'); }

// Pair n goes to index n of both arrays, counted from 1: {2, 4, 1, 3} sets hitu2[1] = 2, h2[1] =
// 4, hitu2[2] = 1 and h2[2] = 3. Only these entries are written, so callers pass zeroed arrays.
// Testing i + 1 against the size keeps an empty list from wrapping below zero.
void fill_key(const std::vector<int>& entries, std::int8_t* hitu2, std::int8_t* h2) {
    for (std::size_t i = 0; i + 1 < entries.size(); i += 2) {
        hitu2[i / 2 + 1] = static_cast<std::int8_t>(entries[i]);
        h2[i / 2 + 1] = static_cast<std::int8_t>(entries[i + 1]);
    }
}

// A two-digit wall count is padded with a leading blank to three characters, " 54" beside "111",
// so the parts of the key stay in fixed columns.
TEST(ProbKeyText, Formats) {
    const KeyCase cases[] = {
        {"wall 111, two kinds", 111, 7, {2, 4, 1, 3}, "111," + digits("2413") + ", 7"},
        {"wall 54, one kind", 54, 1, {1, 2}, " 54," + digits("12") + ", 1"},
        {"wall 78, one kind", 78, 7, {1, 4}, " 78," + digits("14") + ", 7"},
        {"nine kinds", 78, 7, {1, 1, 1, 2, 1, 3, 1, 4, 2, 2, 2, 3, 2, 4, 3, 3, 3, 4}, " 78,111213142223243334, 7"},
    };
    for (const KeyCase& c : cases) {
        std::int8_t hitu2[HITU2_SIZE] = {};
        std::int8_t h2[H2_SIZE] = {};
        fill_key(c.entries, hitu2, h2);
        char text[PROB_KEY_TEXT_MAX];
        format_prob_key(text, sizeof text, c.wall, c.draws, hitu2, h2);
        EXPECT_EQ(std::string(text), c.text) << c.name;
    }
}

// Three characters of wall, a comma, 18 digits and ", 7" make 3 + 1 + 18 + 3 = 25, for a two-digit
// wall as well as a three-digit one.
TEST(ProbKeyText, EngineKeysAreTwentyFiveCharacters) {
    std::int8_t hitu2[HITU2_SIZE] = {};
    std::int8_t h2[H2_SIZE] = {};
    fill_key({2, 4, 1, 3}, hitu2, h2);
    char text[PROB_KEY_TEXT_MAX];
    format_prob_key(text, sizeof text, 111, 7, hitu2, h2);
    EXPECT_EQ(std::string(text).size(), static_cast<std::size_t>(PROB_KEY_LEN));
    format_prob_key(text, sizeof text, 54, 1, hitu2, h2);
    EXPECT_EQ(std::string(text).size(), static_cast<std::size_t>(PROB_KEY_LEN));
}

namespace fs = std::filesystem;

// Each test runs in a fresh temporary working directory.
class ProbRecordFile : public ::testing::Test {
   protected:
    // record_prob takes no path, so changing the working directory is what keeps it off a real
    // record file. That directory belongs to the whole process, so these tests cannot run side by
    // side in threads.
    void SetUp() override {
        old_dir_ = fs::current_path();
        const std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        dir_ = fs::temp_directory_path() / ("orvek-prob-" + name + "-" + std::to_string(std::random_device{}()));
        // create_directory returns false for a directory that already exists, so a name clash
        // stops the test before it works on leftover files.
        ASSERT_TRUE(fs::create_directory(dir_));
        fs::current_path(dir_);
    }
    void TearDown() override {
        // The directory is left before it is removed, as some platforms refuse to delete the
        // current one. The error_code overload keeps a failed cleanup from throwing.
        fs::current_path(old_dir_);
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    fs::path old_dir_, dir_;
};

// Text mode both ways: the line ends are the platform's.
std::string read_file(const char* name) {
    std::ifstream in(name);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void write_file(const char* name, const std::string& text) {
    std::ofstream out(name);
    out << text;
}

void record(std::int32_t wall, std::int8_t draws, const std::vector<int>& entries, double p) {
    std::int8_t hitu2[HITU2_SIZE] = {};
    std::int8_t h2[H2_SIZE] = {};
    fill_key(entries, hitu2, h2);
    record_prob(wall, draws, hitu2, h2, p);
}

// 0.125 and 0.5 are exact in binary, so their long decimal forms end in zeros and do not depend on
// rounding.
const std::string LINE_111_24_13 = "111," + digits("2413") + ", 7,1.2500000000000000000e-01\n";
const std::string LINE_54_12 = " 54," + digits("12") + ", 1,5.0000000000000000000e-01\n";

TEST_F(ProbRecordFile, MissingFileIsCreatedWithTheRecord) {
    ASSERT_FALSE(fs::exists(PROB_FILE_NAME));
    record(111, 7, {2, 4, 1, 3}, 0.125);
    EXPECT_EQ(read_file(PROB_FILE_NAME), LINE_111_24_13);
}

TEST_F(ProbRecordFile, RecordedKeyIsNotWrittenTwice) {
    record(111, 7, {2, 4, 1, 3}, 0.125);
    record(111, 7, {2, 4, 1, 3}, 0.25);  // the value is never compared
    EXPECT_EQ(read_file(PROB_FILE_NAME), LINE_111_24_13);
}

TEST_F(ProbRecordFile, NewKeysAreAppendedAfterExistingLines) {
    // A long line, a short line and a line whose first 25 characters are another key.
    const std::string before = std::string(70, 'x') + "\nshort\n" + "111," + digits("2413") + ", 6,0.5\n";
    // The third line differs from the new key only in its 25th character, 6 against 7, so a scan
    // comparing fewer characters would take the key as already recorded.
    write_file(PROB_FILE_NAME, before);
    record(111, 7, {2, 4, 1, 3}, 0.125);
    record(54, 1, {1, 2}, 0.5);
    EXPECT_EQ(read_file(PROB_FILE_NAME), before + LINE_111_24_13 + LINE_54_12);
}

TEST_F(ProbRecordFile, KeyFoundOnALaterLine) {
    const std::string before = " 54," + digits("12") + ", 1,0.5\n111," + digits("2413") + ", 7,0.125\n";
    write_file(PROB_FILE_NAME, before);
    record(111, 7, {2, 4, 1, 3}, 0.125);
    EXPECT_EQ(read_file(PROB_FILE_NAME), before);
}

TEST_F(ProbRecordFile, DirectoryNamedLikeTheFileIsLeftAlone) {
    ASSERT_TRUE(fs::create_directory(PROB_FILE_NAME));
    const std::string kept = (fs::path(PROB_FILE_NAME) / "kept").string();
    write_file(kept.c_str(), "kept\n");
    record(111, 7, {2, 4, 1, 3}, 0.125);
    EXPECT_EQ(read_file(kept.c_str()), "kept\n");
    EXPECT_TRUE(fs::is_directory(PROB_FILE_NAME));
}

#if defined(__linux__)
// Root reads and writes any file whatever its mode; these tests take the permission
// overrides out of the effective set for the duration of one call.
bool set_permission_override(bool on) {
    // Pid 0 means the calling thread. Version 3 uses two data elements of 32 capabilities each,
    // and both bits used here lie in the first.
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[2] = {};
    if (syscall(SYS_capget, &header, data) != 0) return false;
    const unsigned bits = (1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH);
    if (on)
        data[0].effective |= bits & data[0].permitted;
    else
        data[0].effective &= ~bits;
    return syscall(SYS_capset, &header, data) == 0;
}

struct ModeCase {
    const char* name;
    mode_t mode;
    const char* denied;  // the fopen mode that must fail for the case to apply
};

TEST_F(ProbRecordFile, FileThatCannotBeReadOrAppendedKeepsItsRecords) {
    const std::string before = LINE_54_12;
    // Mode 0200 blocks the scan but allows writing, so taking an unreadable file for a missing one
    // and creating it afresh would wipe its records. Mode 0400 allows the scan and blocks the
    // append.
    const ModeCase cases[] = {
        {"exists but cannot be read", 0200, "r"},
        {"exists but cannot be appended to", 0400, "a"},
    };
    for (const ModeCase& c : cases) {
        write_file(PROB_FILE_NAME, before);
        ASSERT_EQ(chmod(PROB_FILE_NAME, c.mode), 0);
        ASSERT_TRUE(set_permission_override(false));
        // Tried after the capabilities are dropped, under the same conditions as the call to
        // record. If the open succeeds anyway, the case proves nothing on this system.
        std::FILE* probe = std::fopen(PROB_FILE_NAME, c.denied);
        if (probe != nullptr) {
            std::fclose(probe);
            ASSERT_TRUE(set_permission_override(true));
            GTEST_SKIP() << "file permissions are not enforced here";
        }
        record(111, 7, {2, 4, 1, 3}, 0.125);
        ASSERT_TRUE(set_permission_override(true));
        // Both read_file and the write_file of the next pass need access again.
        ASSERT_EQ(chmod(PROB_FILE_NAME, 0600), 0);
        EXPECT_EQ(read_file(PROB_FILE_NAME), before) << c.name;
    }
}
#endif

}  // namespace
