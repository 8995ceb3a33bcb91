// The configure of a build for the vendor's platform: without the vendor's
// headers in VARNIX_VENDOR_INCLUDE_DIRS it stops and says what is missing,
// instead of leaving the build to fail in the first board program.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runproc.h"

namespace {

using testsupport::ProcResult;
using testsupport::TempDir;

// Configures the whole tree (without its tests) in a fresh build directory.
ProcResult configureVendor(const TempDir &build, const std::vector<std::string> &options) {
    std::vector<std::string> argv = {VARNIX_CMAKE_COMMAND,   "-S", VARNIX_SOURCE_DIR, "-B", build.path(),
                                     "-DVARNIX_BUILD_TESTS=OFF", "-DVARNIX_BOARD_PLATFORM=vendor"};
    argv.insert(argv.end(), options.begin(), options.end());
    testsupport::ProcOptions opts;
    opts.timeoutSeconds = 300;
    return runProcess(argv, opts);
}

// CMake wraps a message over lines; the words are compared without the wrapping.
std::string words(const std::string &text) {
    std::string out;
    bool blank = false;
    for (char c : text) {
        if (c == ' ' || c == '\n') {
            blank = !out.empty();
            continue;
        }
        if (blank) out += ' ';
        out += c;
        blank = false;
    }
    return out;
}

TEST(VendorPlatform, ConfigureNamesTheMissingHeadersAndTheVariable) {
    TempDir vendor;
    testsupport::writeFile(vendor.file("sds_lib.h"), "");
    testsupport::writeFile(vendor.file("hls_stream.h"), "");
    const std::string hint =
        ": set VARNIX_VENDOR_INCLUDE_DIRS to the absolute paths of the vendor's include directories, separated by ';'";
    struct Case {
        std::string includeDirs;  // "-" leaves the variable unset
        std::string message;
    } cases[] = {
        {"-", "VARNIX_BOARD_PLATFORM=vendor needs the vendor's headers sds_lib.h, xmutex.h, hls_stream.h, "
              "ap_video.h" + hint},
        {"", "VARNIX_BOARD_PLATFORM=vendor needs the vendor's headers sds_lib.h, xmutex.h, hls_stream.h, "
             "ap_video.h" + hint},
        // the README's placeholders
        {"<runtime>/include;<mutex driver>/include",
         "VARNIX_VENDOR_INCLUDE_DIRS names \"<runtime>/include\", which is not an absolute path" + hint},
        {vendor.path() + ";" + vendor.file("nothere"),
         "VARNIX_VENDOR_INCLUDE_DIRS names \"" + vendor.file("nothere") + "\", which is not a directory" + hint},
        {vendor.path(), "VARNIX_VENDOR_INCLUDE_DIRS (" + vendor.path() + ") holds no xmutex.h, ap_video.h" + hint},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.includeDirs);
        TempDir build;
        std::vector<std::string> options;
        if (c.includeDirs != "-") options.push_back("-DVARNIX_VENDOR_INCLUDE_DIRS=" + c.includeDirs);
        ProcResult r = configureVendor(build, options);
        EXPECT_NE(r.status, 0);
        EXPECT_NE(words(r.err).find(c.message), std::string::npos) << r.err;
        EXPECT_EQ(r.out.find("-- Generating done"), std::string::npos) << r.out;
    }
}

// Every header found, in one directory or spread over several: the configure
// succeeds (the libraries are the linker's to find).
TEST(VendorPlatform, ConfigureSucceedsWithEveryHeader) {
    TempDir runtime, mutex;
    for (const char *h : {"sds_lib.h", "hls_stream.h", "ap_video.h"}) testsupport::writeFile(runtime.file(h), "");
    testsupport::writeFile(mutex.file("xmutex.h"), "");
    TempDir build;
    ProcResult r = configureVendor(build, {"-DVARNIX_VENDOR_INCLUDE_DIRS=" + runtime.path() + ";" + mutex.path(),
                                           "-DVARNIX_VENDOR_LIBRARIES=sds_lib;xmutex"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("-- Generating done"), std::string::npos) << r.out;
}

}  // namespace
