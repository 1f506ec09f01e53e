/*
 * Edits the knot list while keeping vPoints and vPointsParam the same length, one parameter record
 * for each point. In Bezier mode the list grows and shrinks by three, so a non-empty one holds 3n
 * + 1 points and begins and ends with a knot. AddKnot appends the points and CalcControlPoints
 * then places the control points among them.
 */
#include "orvex/curves/a_trajectory.h"

#include <cmath>
#include <cstddef>

aTrajectory& aTrajectory::operator=(const aTrajectory& other) {
  Type = other.Type;
  Closed = other.Closed;
  vPoints = other.vPoints;
  vPointsParam = other.vPointsParam;
  return *this;
}

void aTrajectory::AddKnot(int x, int y) {
  Knot = Gdiplus::Point(x, y);
  // The first Bezier knot stands alone; each later one brings two control points before it, so
  // three knots make seven points, with the knots at 0, 3 and 6.
  if (Type == CURV_TYPE_NORMAL || vPoints.empty()) {
    vPoints.push_back(Knot);
    vPointsParam.push_back({KnotSmooth, false});
    return;
  }
  vPoints.insert(vPoints.end(), 3, Knot);
  vPointsParam.push_back({KnotControl, false});
  vPointsParam.push_back({KnotControl, false});
  vPointsParam.push_back({KnotSmooth, false});
  CalcControlPoints(vPoints.size() - 1);
}

void aTrajectory::CalcControlPoints(size_t n) {
  if (Type != CURV_TYPE_BEZIERS || n < 3 || n >= vPoints.size()) return;
  std::vector<Gdiplus::Point>& P = vPoints;
  // A single segment has no neighbour to take a tangent from, so both control points go to the
  // midpoint and the segment is straight.
  if (n == 3) {
    Gdiplus::Point m((P[0].X + P[3].X) / 2, (P[0].Y + P[3].Y) / 2);
    P[1] = P[2] = m;
    return;
  }
  // The tangent at the previous knot runs parallel to the chord through its neighbours,
  // each arm a sixth of that chord.
  float dx = float(P[n].X - P[n - 6].X), dy = float(P[n].Y - P[n - 6].Y);
  float angle = std::atan2(dy, dx);
  float l = std::sqrt(dx * dx + dy * dy) / 6;
  // For knots (0,0), (30,40), (60,0) the chord is 60 long and the arm 10, so the control points
  // around the middle knot are (20,40) and (40,40). Opposite offsets keep them in line with it.
  int32_t ox = int32_t(std::cos(angle) * l), oy = int32_t(std::sin(angle) * l);
  P[n - 2] = Gdiplus::Point(P[n - 3].X + ox, P[n - 3].Y + oy);
  P[n - 4] = Gdiplus::Point(P[n - 3].X - ox, P[n - 3].Y - oy);
  // The newest knot has no next neighbour yet, so its control point goes halfway; adding another
  // knot replaces it.
  P[n - 1] = Gdiplus::Point((P[n - 2].X + P[n].X) / 2, (P[n - 2].Y + P[n].Y) / 2);
}

bool aTrajectory::DelKnot(unsigned int num) {
  if (num >= vPoints.size()) return false;
  if (Type == CURV_TYPE_NORMAL) {
    vPoints.erase(vPoints.begin() + num);
    vPointsParam.erase(vPointsParam.begin() + num);
    if (vPoints.size() == 1) Clear();
    return true;
  }
  // Fewer than one whole segment holds no three points to take out: nothing is left.
  if (vPoints.size() < 4) {
    Clear();
    return true;
  }
  // Takes out three points so that the layout survives. Of seven points, deleting 3 removes 2 to
  // 4, deleting the last removes 4 to 6, and deleting 0 removes 0 to 2, making the old index 3 the
  // first knot.
  size_t s = num;
  if (s == vPoints.size() - 1) --s;
  if (s != 0) --s;
  vPoints.erase(vPoints.begin() + std::ptrdiff_t(s), vPoints.begin() + std::ptrdiff_t(s) + 3);
  vPointsParam.erase(vPointsParam.begin() + std::ptrdiff_t(s), vPointsParam.begin() + std::ptrdiff_t(s) + 3);
  // Four points less three leave a lone knot, which makes no curve.
  if (vPoints.size() < 4) Clear();
  return true;
}

bool aTrajectory::SetKnot(unsigned int num, int x, int y) {
  if (num >= vPoints.size()) return false;
  if (Type == CURV_TYPE_NORMAL) vPoints[num] = Gdiplus::Point(x, y);
  return true;
}

bool aTrajectory::GetKnot(unsigned int num, int& x, int& y) const {
  if (num >= vPoints.size()) return false;
  x = vPoints[num].X;
  y = vPoints[num].Y;
  return true;
}

bool aTrajectory::GetKnot(unsigned int num, float& x, float& y) const {
  int ix = 0, iy = 0;
  if (!GetKnot(num, ix, iy)) return false;
  x = float(ix);
  y = float(iy);
  return true;
}

void aTrajectory::Clear() {
  vPoints.clear();
  vPointsParam.clear();
  Closed = false;
}

// A real change drops the knots, since the two types lay out the list differently; the closed flag
// stays. Setting the current type again keeps everything.
void aTrajectory::SetType(CURVTYPE type) {
  if (type == Type) return;
  Type = type;
  vPoints.clear();
  vPointsParam.clear();
}
