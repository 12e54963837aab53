/*
 * Checks what DeviceInfo reports about the installation, the hardware and the app, using temporary
 * folders in place of the real data directory and system root. The identifier tests create a new
 * DeviceInfo for every reading, so a repeated value must come from the stored file or from the
 * machine's identifier, not from an object's memory. The hardware test builds small system trees
 * and compares the values read from them with the fallbacks. Only the last test leaves the system
 * root at its default and asks the machine it runs on.
 */
#include "platform/net/DeviceInfo.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/core/Log.h"
#include "platform/net/Uuid.h"
#include "tests/support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using engine::DeviceInfo;

// Makes missing parent folders and replaces earlier content. The stream is a temporary, so the
// file is flushed and closed when the statement ends and can be read at once.
void WriteFile(const fs::path& path, const std::string& text) {
  fs::create_directories(path.parent_path());
  std::ofstream(path) << text;
}

TEST(DeviceInfo, DeviceIdentifierIsKeptAndRemadeWhenMissingOrMalformed) {
  testsupport::TempFolder dir;
  const fs::path data = dir.Path() / "data";  // not there yet: made on first use
  const fs::path file = data / DeviceInfo::kDeviceIdFileName;

  const std::string first = DeviceInfo({.dataDirectory = data}).DeviceIdentifier();
  EXPECT_TRUE(engine::IsUuidText(first)) << first;
  // In the 8-4-4-4-12 layout the version digit opens the third group: 8 digits, a dash, 4 digits
  // and a dash come before it, which makes it index 14.
  EXPECT_EQ(first[14], '4') << "version 4";
  EXPECT_EQ(DeviceInfo({.dataDirectory = data}).DeviceIdentifier(), first);

  fs::remove(file);
  const std::string second = DeviceInfo({.dataDirectory = data}).DeviceIdentifier();
  EXPECT_NE(second, first);
  EXPECT_TRUE(fs::exists(file));

  // The last text has the right shape but only 11 digits in its final group, 35 characters instead
  // of 36, so a loose check of the pattern would let it through.
  for (const char* broken : {"", "not-a-uuid", "123e4567-e89b-42d3-a456-42661417400"}) {
    SCOPED_TRACE(broken);
    WriteFile(file, broken);
    engine::LogCapture capture;
    const std::string remade = DeviceInfo({.dataDirectory = data}).DeviceIdentifier();
    EXPECT_TRUE(engine::IsUuidText(remade));
    EXPECT_NE(remade, second);
    // The replacement must have been written over the broken file, or this second reader would
    // make yet another one.
    EXPECT_EQ(DeviceInfo({.dataDirectory = data}).DeviceIdentifier(), remade);
  }
}

// A folder the identifier cannot be written to (read-only, or a file where the folder should be) once
// gave a new identifier to every reader. The machine's identifier keeps it the same; without one there
// is nothing stable to derive it from.
TEST(DeviceInfo, AnUnwritableFolderStillGivesOneIdentifierPerInstallation) {
  testsupport::TempFolder dir;
  // A file in the place of a parent folder stops the folder from being created even for a root
  // user, whom read-only permissions would not hold back.
  WriteFile(dir.Path() / "blocked", "a file, not a folder");
  const fs::path data = dir.Path() / "blocked" / "data";
  WriteFile(dir.Path() / "system" / "etc" / "machine-id", "0123456789abcdef0123456789abcdef\n");
  engine::LogCapture capture;

  const std::string first =
      DeviceInfo({.dataDirectory = data, .systemRoot = dir.Path() / "system"}).DeviceIdentifier();
  const std::string again =
      DeviceInfo({.dataDirectory = data, .systemRoot = dir.Path() / "system"}).DeviceIdentifier();
  // The same machine identifier with a different data folder, also below the blocking file, so the
  // folder's path must take part in the derivation.
  const std::string elsewhere =
      DeviceInfo({.dataDirectory = dir.Path() / "blocked" / "other", .systemRoot = dir.Path() / "system"})
          .DeviceIdentifier();

  EXPECT_TRUE(engine::IsUuidText(first)) << first;
  EXPECT_EQ(again, first);
  EXPECT_NE(elsewhere, first) << "another installation on the same machine";
  EXPECT_TRUE(capture.Contains("using one derived from this machine and folder"));
  const std::string noMachine =
      DeviceInfo({.dataDirectory = data, .systemRoot = dir.Path() / "none"}).DeviceIdentifier();
  // With no machine identifier under this root, the value cannot match the derived one although
  // the data folder is the same.
  EXPECT_NE(noMachine, first);
  EXPECT_TRUE(capture.Contains("another one will be made next launch"));
}

TEST(DeviceInfo, HardwareFactsComeFromSystemFilesOrFallBack) {
  testsupport::TempFolder dir;
  const fs::path full = dir.Path() / "full";
  WriteFile(full / "sys/devices/virtual/dmi/id/product_name", "Pixel Test Rig\n");
  // The kernel gives this figure in kHz, so 2400000 becomes 2400 MHz. It takes precedence over the
  // 1800.5 MHz in the cpuinfo file below.
  WriteFile(full / "sys/devices/system/cpu/cpu0/cpufreq/cpuinfo_max_freq", "2400000\n");
  WriteFile(full / "proc/cpuinfo",
            "processor\t: 0\nmodel name\t: Test CPU @ 2.4GHz\ncpu MHz\t\t: 1800.500\n");
  const fs::path cpuinfoOnly = dir.Path() / "cpuinfo-only";
  // 1799.6 must be rounded to 1800; cutting off the fraction would give 1799.
  WriteFile(cpuinfoOnly / "proc/cpuinfo", "processor\t: 0\ncpu MHz\t\t: 1799.6\n");
  // A product name that holds nothing but a line end counts as missing and falls back to
  // "Desktop".
  WriteFile(cpuinfoOnly / "sys/devices/virtual/dmi/id/product_name", "\n");
  const fs::path garbled = dir.Path() / "garbled";
  // Text where a number belongs, here and in cpuinfo, must end in 0 MHz and not in an error.
  WriteFile(garbled / "sys/devices/system/cpu/cpu0/cpufreq/cpuinfo_max_freq", "fast\n");
  WriteFile(garbled / "proc/cpuinfo", "cpu MHz : ?\nmodel name:\n");

  struct Case {
    fs::path root;
    std::string model;
    int mhz;
    std::string type;
  };
  const Case cases[] = {
      {full, "Pixel Test Rig", 2400, "Test CPU @ 2.4GHz"},
      {cpuinfoOnly, "Desktop", 1800, ""},
      {garbled, "Desktop", 0, ""},
      {dir.Path() / "missing", "Desktop", 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.root.filename().string());
    const DeviceInfo info({.dataDirectory = dir.Path() / "data", .systemRoot = c.root});
    EXPECT_EQ(info.DeviceModel(), c.model);
    EXPECT_EQ(info.ProcessorFrequencyMhz(), c.mhz);
    EXPECT_EQ(info.ProcessorType(), c.type);
  }
}

TEST(DeviceInfo, AppFactsAndThisMachine) {
  testsupport::TempFolder dir;
  DeviceInfo info({.dataDirectory = dir.Path()});
  EXPECT_EQ(info.AppVersion(), "2.6.0");
  EXPECT_EQ(info.PackageIdentifier(), "com.brenvik.cladeworks");
  info.SetPackageIdentifier("com.example.other");
  EXPECT_EQ(info.PackageIdentifier(), "com.example.other");
  EXPECT_EQ(DeviceInfo({.dataDirectory = dir.Path(), .appVersion = "2.7.1"}).AppVersion(), "2.7.1");
  EXPECT_EQ(info.InstallerName(), "");
  EXPECT_EQ(info.AdvertisingIdentifier(), "");
  // These values depend on the machine running the test, so only their being positive can be
  // checked.
  EXPECT_GT(info.SystemMemoryMb(), 0);
  EXPECT_GT(info.ProcessorCount(), 0);
  // Searching backwards from position 0 can match only at the very start, which makes this a
  // prefix test. It holds on Linux only.
  EXPECT_EQ(info.OperatingSystem().rfind("Linux ", 0), 0u) << info.OperatingSystem();
}

}  // namespace
