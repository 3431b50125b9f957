#include "tests/core/FakeCalcHost.h"
#include "core/base/FileReplace.h"
#include "core/settings/FileSettingsStore.h"
#include "core/document/QRTDoc.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

namespace {

fs::path TestDir() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    fs::path dir = fs::path(ZELKON_TEST_OUTPUT_DIR) / "file-replace" / info->name();
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

Bytes ReadBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

// Names in the folder other than the given ones.
std::vector<std::string> Others(const fs::path& dir, std::initializer_list<const char*> keep) {
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(dir)) {
        const std::string name = e.path().filename().string();
        bool kept = false;
        for (const char* k : keep)
            kept = kept || name == k;
        if (!kept)
            out.push_back(name);
    }
    return out;
}

// A document of some megabytes: a 3D figure of 150 000 points.
void MakeLarge(CQRTDoc& doc, const char* caption) {
    doc.OnNewDocument();
    doc.m_strCaption = caption;
    doc.m_strOutputFunctions = "Pop(1)";
    doc.SetAxes(AXIS_TIME | AXIS_S);
    doc.SetAxisPoints(0, 500);
    doc.SetAxisPoints(1, 300);
    doc.CompileOutputFunctions();
    ASSERT_TRUE(doc.CreateFigures(true, 500 * 300, 500));
}

}  // namespace

// Real saves killed with SIGKILL at many moments: the document and the settings file are
// always either the old or the new file, whole; what a killed save left is gone after the
// next save, so temporary files never pile up.
TEST(FileReplace, KilledSavesLeaveOneWholeFileAndNoDebris) {
    const fs::path dir = TestDir();
    const fs::path docPath = dir / "killed.zkn";
    const fs::path iniPath = dir / "Zelkonia.ini";
    CFakeCalcHost host;
    CQRTDoc docs[2] = {CQRTDoc(&host), CQRTDoc(&host)};
    MakeLarge(docs[0], "first");
    MakeLarge(docs[1], "second");
    const Bytes versions[2] = {docs[0].SaveToBytes(), docs[1].SaveToBytes()};
    ASSERT_NE(versions[0], versions[1]);
    ASSERT_TRUE(docs[0].OnSaveDocument(docPath.string()));
    const std::string big(200000, 'x');
    {
        CFileSettingsStore s(iniPath);
        s.PutString("General", "Text", big);
        s.PutInt("General", "Round", 0u);
        ASSERT_TRUE(s.Save());
    }

    std::mt19937 rng(2024);
    int dirty = 0;
    for (int round = 0; round < 30; ++round) {
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            for (std::uint32_t k = 1;; ++k) {
                docs[k % 2].OnSaveDocument(docPath.string());
                CFileSettingsStore s(iniPath);
                s.Load();
                s.PutString("General", "Text", big);
                s.PutInt("General", "Round", k);
                s.Save();
            }
        }
        std::this_thread::sleep_for(std::chrono::microseconds(500 + rng() % 40000));
        kill(pid, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFSIGNALED(status));

        const Bytes now = ReadBytes(docPath);
        EXPECT_TRUE(now == versions[0] || now == versions[1]) << "round " << round;
        CFileSettingsStore s(iniPath);
        ASSERT_TRUE(s.Load()) << "round " << round;
        EXPECT_EQ(s.GetString("General", "Text"), big) << "round " << round;
        EXPECT_TRUE(s.GetInt("General", "Round")) << "round " << round;
        // At most what the one killed save was doing: nothing from the rounds before.
        const auto left = Others(dir, {"killed.zkn", "Zelkonia.ini"});
        EXPECT_LE(left.size(), 1u) << "round " << round << ": " << left.front();
        dirty += !left.empty();
    }
    ASSERT_TRUE(docs[1].OnSaveDocument(docPath.string()));
    CFileSettingsStore s(iniPath);
    ASSERT_TRUE(s.Load());
    ASSERT_TRUE(s.Save());
    EXPECT_EQ(Others(dir, {"killed.zkn", "Zelkonia.ini"}), std::vector<std::string>{});
    EXPECT_EQ(ReadBytes(docPath), versions[1]);
    RecordProperty("KillsThatLeftAFile", dirty);
}

// Temporary files of a target whose writer is gone are removed; one whose writer still holds
// its lock, files of other targets and files that only look alike stay.
TEST(FileReplace, OnlyTemporaryFilesOfDeadWritersAreRemoved) {
    const fs::path dir = TestDir();
    const fs::path target = dir / "doc.zkn";
    for (const char* name : {"doc.zkn.tmp123", "doc.zkn.tmp9", "doc.zkn.tmp77", "doc.zkn.tmpx1",
                             "doc.zkn.tmp", "other.zkn.tmp5", "doc.zkn"})
        std::ofstream(dir / name) << "x";
    const int held = ::open((dir / "doc.zkn.tmp77").c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(held, 0);
    ASSERT_EQ(::flock(held, LOCK_EX), 0);  // a save in progress
    const char data[] = "new";
    ASSERT_TRUE(WriteFileReplacing(target, data, 3).Ok());
    std::vector<std::string> left = Others(dir, {});
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"doc.zkn", "doc.zkn.tmp", "doc.zkn.tmp77",
                                              "doc.zkn.tmpx1", "other.zkn.tmp5"}));
    EXPECT_EQ(ReadBytes(target), (Bytes{'n', 'e', 'w'}));
    ::close(held);
    EXPECT_EQ(RemoveStaleTemporaryFiles(target), 1);
}

// The new file takes the permissions of the file it replaces.
TEST(FileReplace, ReplacedFileKeepsItsPermissions) {
    const fs::path target = TestDir() / "doc.zkn";
    const char data[] = "abc";
    ASSERT_TRUE(WriteFileReplacing(target, data, 3).Ok());
    ::chmod(target.c_str(), 0640);
    ASSERT_TRUE(WriteFileReplacing(target, data, 2).Ok());
    struct stat st {};
    ASSERT_EQ(::stat(target.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_EQ(ReadBytes(target), (Bytes{'a', 'b'}));
}
