#include "foundation/globalhook.h"

#include <gtest/gtest.h>

namespace {

struct Printer {
    int id = 0;
};
struct Scanner {
    int id = 0;
};

TEST(GlobalHook, ScopesRegisterInTurnAndPutBackWhatWasThereBefore)
{
    Printer outer{1};
    Printer inner{2};
    Scanner scanner{3};
    ASSERT_EQ(GlobalHook<Printer>::Get(), nullptr);
    {
        ScopedHook<Printer> first(&outer);
        ScopedHook<Scanner> other(&scanner);
        {
            ScopedHook<Printer> second(&inner);
            EXPECT_EQ(GlobalHook<Printer>::Get(), &inner);
            EXPECT_EQ(GlobalHook<Scanner>::Get(), &scanner);
        }
        EXPECT_EQ(GlobalHook<Printer>::Get(), &outer);
        EXPECT_EQ(GlobalHook<Printer>::Set(nullptr), &outer);
        EXPECT_EQ(GlobalHook<Printer>::Set(&inner), nullptr);
    }
    // The outer scope puts back what it found, whatever was set inside it.
    EXPECT_EQ(GlobalHook<Printer>::Get(), nullptr);
    EXPECT_EQ(GlobalHook<Scanner>::Get(), nullptr);
}

}  // namespace
