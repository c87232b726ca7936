// The program's modules: found through the run path, loaded on first use.
#include "foundation/programmodule.h"
#include "printing/pdfrewritemodule.h"

#include <fstream>
#include <string>

#include <gtest/gtest.h>

namespace {

bool ProcessMapsLibrary(const std::string& name)
{
    std::ifstream maps("/proc/self/maps");
    std::string line;
    while (std::getline(maps, line)) {
        if (line.find(name) != std::string::npos)
            return true;
    }
    return false;
}

TEST(ProgramModule, TheLibrariesOfAModuleLoadOnlyWhenItIsFirstUsed)
{
    ASSERT_FALSE(ProcessMapsLibrary("libqpdf")) << "qpdf was loaded before the program asked for it";
    EXPECT_NE(FindModuleFunction(kPdfModule, kRewritePdfName), nullptr);
    EXPECT_TRUE(ProcessMapsLibrary("libqpdf"));
    EXPECT_FALSE(ProcessMapsLibrary("libespeak-ng"));
}

TEST(ProgramModule, AMissingModuleOrFunctionIsNoFunction)
{
    EXPECT_EQ(FindModuleFunction("liborvane_absent.so", "Anything"), nullptr);
    // Asked again, it is still missing, without a second attempt mattering.
    EXPECT_EQ(FindModuleFunction("liborvane_absent.so", "Anything"), nullptr);
    EXPECT_EQ(FindModuleFunction(kPdfModule, "NoSuchEntry"), nullptr);
}

}  // namespace
