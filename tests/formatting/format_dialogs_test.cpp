// The rename dialog of the revision tools: the names it starts from.
#include "commands/scripteditor.h"
#include "fixtures/screenplay_builder.h"
#include "model/screenplay.h"
#include "revisions/changenamedialog.h"

#include <gtest/gtest.h>

namespace {

TEST(ChangeNameDialog, StartsFromTheGivenNames)
{
    auto s = BuildScreenplay({{Element::Character, "MARA"}});
    ScriptEditor s_editor(*s);
    ChangeNameDialog dialog(nullptr, *s, "MARA", "");
    EXPECT_EQ(dialog.GetCurrentField()->GetValue(), "MARA");
    EXPECT_EQ(dialog.GetNewField()->GetValue(), "");
}

}  // namespace
