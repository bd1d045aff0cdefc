// The bench line of the exact engine: `pentad-tool bench` decides its fixed positions
// with a fixed seed, date and budget and no clock, so its node count and signature name
// the engine's play. A change that moves either changes how the engine plays.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace pentad {
namespace {

TEST(BenchLine, ExactEngineKeepsItsNodesAndSignature) {
    std::FILE* p = popen("'" PENTAD_BIN_DIR "/pentad-tool' bench 2>&1", "r");
    ASSERT_NE(p, nullptr);
    std::string out;
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, p)) > 0;) out.append(buffer, n);
    ASSERT_EQ(pclose(p), 0) << out;
    const std::size_t last = out.rfind("bench: ");
    ASSERT_NE(last, std::string::npos) << out;
    const std::string line = out.substr(last);
    EXPECT_NE(line.find("positions 13 nodes 1586640 "), std::string::npos) << out;
    EXPECT_NE(line.find(" signature 405100316ed9976d"), std::string::npos) << out;
}

}  // namespace
}  // namespace pentad
