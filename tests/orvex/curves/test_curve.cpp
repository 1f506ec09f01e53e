#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

#include "orvex/curves/a_curve.h"

namespace {

using Points = std::vector<std::pair<int, int>>;

Points points(const aTrajectory& t) {
  Points out;
  for (const Gdiplus::Point& p : t.GetPoints()) out.push_back({p.X, p.Y});
  return out;
}

aCurve make(CURVTYPE type, const Points& knots) {
  aCurve c;
  c.SetType(type);
  for (auto& k : knots) c.AddKnot(k.first, k.second);
  return c;
}

TEST(Curve, MovesAlongThePathStepByStep) {
  struct Step {
    float dist;
    int32_t result;
    float x, y;
  };
  struct Case {
    const char* name;
    Points knots;
    double length;
    std::vector<Step> steps;
  } cases[] = {
      {"two knots", {{0, 0}, {30, 40}}, 50,
       {{25, CURV_MOVE_PROCESS, 15, 20}, {25, CURV_MOVE_FINISH, 30, 40}, {25, CURV_MOVE_IDLE, 30, 40}}},
      // A letter at rest: both knots on one spot, the move ends at once.
      {"zero length", {{7, 9}, {7, 9}}, 0, {{0, CURV_MOVE_FINISH, 7, 9}, {1, CURV_MOVE_IDLE, 7, 9}}},
      // Several segments in one call, a zero-length one skipped on the way.
      {"corners", {{0, 0}, {10, 0}, {10, 0}, {10, 10}, {20, 10}}, 30,
       {{15, CURV_MOVE_PROCESS, 10, 5}, {4, CURV_MOVE_PROCESS, 10, 9}, {100, CURV_MOVE_FINISH, 20, 10}}},
      {"backwards", {{100, 50}, {40, 50}}, 60, {{0, CURV_MOVE_PROCESS, 100, 50}, {59.5f, CURV_MOVE_PROCESS, 40.5f, 50}}},
      // A negative or NaN step, first or on the way, moves nothing.
      {"no step back",
       {{0, 0}, {30, 40}},
       50,
       {{-5, CURV_MOVE_PROCESS, 0, 0},
        {std::nanf(""), CURV_MOVE_PROCESS, 0, 0},
        {25, CURV_MOVE_PROCESS, 15, 20},
        {-10, CURV_MOVE_PROCESS, 15, 20},
        {std::nanf(""), CURV_MOVE_PROCESS, 15, 20},
        {25, CURV_MOVE_FINISH, 30, 40}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    aCurve curve = make(CURV_TYPE_NORMAL, c.knots);
    EXPECT_DOUBLE_EQ(curve.GetLength(), c.length);
    EXPECT_EQ(curve.UpdateMove(1), CURV_MOVE_IDLE);
    curve.StartMove();
    for (size_t i = 0; i < c.steps.size(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(curve.UpdateMove(c.steps[i].dist), c.steps[i].result);
      float x = -1, y = -1, angle = 0;
      curve.GetMoveCoord(x, y, angle);
      EXPECT_NEAR(x, c.steps[i].x, 1e-4);
      EXPECT_NEAR(y, c.steps[i].y, 1e-4);
    }
  }
}

TEST(Curve, GameFormsAndMoveState) {
  aCurve c;
  c.AddKnot(0.0f, 0.0f);
  // One knot is no path.
  EXPECT_TRUE(c.GetPath().empty());
  EXPECT_EQ(c.GetLength(), 0.0);
  c.StartMove();
  EXPECT_EQ(c.UpdateMove(5), CURV_MOVE_IDLE);
  c.AddKnot(30.9f, 40.2f);
  float kx = 0, ky = 0;
  EXPECT_TRUE(c.GetKnot(1, kx, ky));
  EXPECT_EQ(kx, 30.0f);
  EXPECT_EQ(ky, 40.0f);
  // While no move runs the point stands on the first knot, facing the second.
  float x = -1, y = -1, angle = 0;
  c.GetMoveCoord(&x, &y, &angle);
  EXPECT_EQ(x, 0.0f);
  EXPECT_EQ(y, 0.0f);
  EXPECT_FLOAT_EQ(angle, std::atan2(40.0f, 30.0f));
  // Re-aiming, as the credits letters do.
  EXPECT_TRUE(c.SetKnot(0, 30.0f, 0.0f));
  EXPECT_DOUBLE_EQ(c.GetLength(), 40.0);
  c.StartMove();
  EXPECT_EQ(c.UpdateMove(10), CURV_MOVE_PROCESS);
  // A copy carries the move on from the same place.
  aCurve copy(c);
  aCurve assigned;
  assigned = c;
  assigned = assigned;
  for (aCurve* k : {&c, &copy, &assigned}) {
    EXPECT_EQ(k->UpdateMove(10), CURV_MOVE_PROCESS);
    k->GetMoveCoord(&x, &y, nullptr);
    EXPECT_FLOAT_EQ(x, 30.0f);
    EXPECT_FLOAT_EQ(y, 20.0f);
  }
  // A check point 5 past path point 0: reported once, then the move goes on.
  c.SetCheckPoint(0, 25);
  EXPECT_EQ(c.UpdateMove(4), CURV_MOVE_PROCESS);
  EXPECT_EQ(c.UpdateMove(1), CURV_MOVE_CHP);
  EXPECT_EQ(c.UpdateMove(1), CURV_MOVE_PROCESS);
  // Knots taken away under a running move end it instead of reading past the path.
  c.DelKnot(1);
  EXPECT_EQ(c.UpdateMove(1), CURV_MOVE_IDLE);
}

TEST(Trajectory, BezierControlPoints) {
  struct Case {
    Points knots, expected;
  } cases[] = {
      {{{0, 0}, {60, 30}}, {{0, 0}, {30, 15}, {30, 15}, {60, 30}}},
      {{{0, 0}, {60, 30}, {120, 0}}, {{0, 0}, {30, 15}, {40, 30}, {60, 30}, {80, 30}, {100, 15}, {120, 0}}},
      // Halves and arms truncate towards zero.
      {{{0, 0}, {-61, -31}}, {{0, 0}, {-30, -15}, {-30, -15}, {-61, -31}}},
      {{{5, 5}}, {{5, 5}}},
  };
  for (const Case& c : cases) {
    aCurve curve = make(CURV_TYPE_BEZIERS, c.knots);
    EXPECT_EQ(points(curve), c.expected);
    // Control points are path points too.
    EXPECT_EQ(curve.GetPath().size(), c.expected.size() > 1 ? c.expected.size() : 0u);
  }
  aCurve curve = make(CURV_TYPE_BEZIERS, {{0, 0}, {60, 30}});
  EXPECT_TRUE(curve.SetKnot(3, 1, 1));
  EXPECT_EQ(points(curve), (Points{{0, 0}, {30, 15}, {30, 15}, {60, 30}}));
  EXPECT_FALSE(curve.SetKnot(4, 1, 1));
}

TEST(Trajectory, DelKnot) {
  const Points three = {{0, 0}, {60, 30}, {120, 0}};
  const Points bez7 = {{0, 0}, {30, 15}, {40, 30}, {60, 30}, {80, 30}, {100, 15}, {120, 0}};
  struct Case {
    const char* name;
    CURVTYPE type;
    Points knots;
    unsigned num;
    bool result;
    Points left;
  } cases[] = {
      {"normal middle", CURV_TYPE_NORMAL, three, 1, true, {{0, 0}, {120, 0}}},
      {"normal one of two", CURV_TYPE_NORMAL, {{0, 0}, {30, 40}}, 0, true, {}},
      {"normal out of range", CURV_TYPE_NORMAL, three, 3, false, three},
      {"normal empty", CURV_TYPE_NORMAL, {}, 0, false, {}},
      {"bezier middle knot", CURV_TYPE_BEZIERS, three, 3, true, {{0, 0}, {30, 15}, {100, 15}, {120, 0}}},
      {"bezier first knot", CURV_TYPE_BEZIERS, three, 0, true, {{60, 30}, {80, 30}, {100, 15}, {120, 0}}},
      {"bezier last knot", CURV_TYPE_BEZIERS, three, 6, true, {{0, 0}, {30, 15}, {40, 30}, {60, 30}}},
      {"bezier control point", CURV_TYPE_BEZIERS, three, 4, true, {{0, 0}, {30, 15}, {40, 30}, {120, 0}}},
      {"bezier one segment", CURV_TYPE_BEZIERS, {{0, 0}, {60, 30}}, 2, true, {}},
      // A lone first knot has no segment: deleting it clears, never erases out of range.
      {"bezier lone knot", CURV_TYPE_BEZIERS, {{5, 5}}, 0, true, {}},
      {"bezier out of range", CURV_TYPE_BEZIERS, three, 7, false, bez7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    aCurve curve = make(c.type, c.knots);
    curve.SetClosed(true);
    EXPECT_EQ(curve.DelKnot(c.num), c.result);
    EXPECT_EQ(points(curve), c.left);
    EXPECT_EQ(curve.GetPath().size(), c.left.size() > 1 ? c.left.size() : 0u);
    for (unsigned i = 0; i < curve.GetPointCount(); ++i) EXPECT_NE(curve.GetParameters(i), nullptr);
    EXPECT_EQ(curve.GetParameters(unsigned(curve.GetPointCount())), nullptr);
  }
}

TEST(Trajectory, TypeClearGetAndCopy) {
  aCurve c = make(CURV_TYPE_NORMAL, {{1, 2}, {3, 4}});
  c.SetType(CURV_TYPE_NORMAL);
  EXPECT_EQ(c.GetPointCount(), 2u);
  c.SetType(CURV_TYPE_BEZIERS);
  EXPECT_EQ(c.GetPointCount(), 0u);
  EXPECT_TRUE(c.GetPath().empty());

  aTrajectory t;
  t.AddKnot(1, 2);
  t.AddKnot(3, 4);
  t.SetClosed(true);
  int x = 77, y = 88;
  EXPECT_FALSE(t.GetKnot(2, x, y));
  EXPECT_EQ(x, 77);
  EXPECT_EQ(y, 88);
  EXPECT_TRUE(t.GetKnot(1, x, y));
  EXPECT_EQ(x, 3);
  EXPECT_EQ(y, 4);
  aTrajectory u;
  u.AddKnot(9, 9);
  u = t;
  EXPECT_EQ(points(u), points(t));
  EXPECT_TRUE(u.GetClosed());
  // Knot stays the copy's own last added knot.
  EXPECT_EQ(u.GetLastAddedKnot().X, 9);
  t.Clear();
  EXPECT_EQ(t.GetPointCount(), 0u);
  EXPECT_FALSE(t.GetClosed());
  EXPECT_EQ(t.GetType(), CURV_TYPE_NORMAL);
}

}  // namespace
