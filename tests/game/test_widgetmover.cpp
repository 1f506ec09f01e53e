// The fade-in of handed-over widgets, frame by frame.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/WidgetMover.h"
#include "orvex/gui/a_guiwidget.h"

namespace {

struct FadeCase {
  const char* name;
  // Frame steps; a negative step pushes the widget again in place of an update.
  std::vector<float> steps;
  std::vector<float> alphas;  // the widget's own alpha after each step
};

const float kPush = -1;

class WidgetMoverTable : public ::testing::TestWithParam<FadeCase> {};

TEST_P(WidgetMoverTable, AlphaAfterEachStep) {
  const FadeCase& c = GetParam();
  GUI::Widget window("options");
  window.SetAlpha(0.7f);
  WidgetMover mover;
  mover.PushWidget(&window);
  EXPECT_FLOAT_EQ(window.GetAlpha(true), 0.0f);
  ASSERT_EQ(c.steps.size(), c.alphas.size());
  for (size_t i = 0; i < c.steps.size(); ++i) {
    if (c.steps[i] == kPush)
      mover.PushWidget(&window);
    else
      mover.Update(c.steps[i]);
    EXPECT_NEAR(window.GetAlpha(true), c.alphas[i], 1e-5f) << "after step " << i;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Fades, WidgetMoverTable,
    ::testing::Values(
        FadeCase{"TenthSecondFrames", {0.1f, 0.1f, 0.1f, 0.1f, 0.1f, 0.1f, 0.1f}, {0.2f, 0.4f, 0.6f, 0.8f, 1, 1, 1}},
        FadeCase{"OneLongFrameCapsAtOpaque", {1.0f, 0.1f}, {1, 1}},
        FadeCase{"PushAgainWhileFadingRestarts", {0.1f, 0.1f, kPush, 0.1f}, {0.2f, 0.4f, 0, 0.2f}}),
    [](const ::testing::TestParamInfo<FadeCase>& info) { return std::string(info.param.name); });

// Every widget handed over is faded, each from its own start.
TEST(WidgetMover, FadesEachWidgetFromItsOwnPush) {
  GUI::Widget a("a"), b("b");
  WidgetMover mover;
  mover.PushWidget(&a);
  mover.Update(0.2f);
  mover.PushWidget(&b);
  mover.Update(0.1f);
  EXPECT_NEAR(a.GetAlpha(true), 0.6f, 1e-5f);
  EXPECT_NEAR(b.GetAlpha(true), 0.2f, 1e-5f);
}

}  // namespace
