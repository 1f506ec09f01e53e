/*
 * Keeps a float path in step with the integer knots and moves a point along it. Each knot edit
 * runs the base class's version and then UpdatePath, which rebuilds vPathCoords. A move begins
 * with StartMove, advances by the distance given to each UpdateMove, and is read back through
 * GetMoveCoord. PointNum, CurDistance and CurLenght hold the current segment, the distance covered
 * on it and its length.
 */
#include "orvex/curves/a_curve.h"

#include <cmath>

// Draw passes the PointF array as a plain float array, which padding or an extra field would
// break.
static_assert(sizeof(aCurve::PointF) == 2 * sizeof(float), "the path is drawn as pairs of floats");

aCurve::aCurve(const aCurve& other) : aTrajectory(other) { CopyFrom(other); }

aCurve& aCurve::operator=(const aCurve& other) {
  if (&other == this) return *this;
  aTrajectory::operator=(other);
  CopyFrom(other);
  return *this;
}

// The state of a running move is copied too, so the copy goes on from the same place. Primitive is
// left out: each curve keeps its own.
void aCurve::CopyFrom(const aCurve& other) {
  vPathCoords = other.vPathCoords;
  Length = other.Length;
  MoveX = other.MoveX;
  MoveY = other.MoveY;
  CurAngle = other.CurAngle;
  CurLenght = other.CurLenght;
  CurDistance = other.CurDistance;
  PointNum = other.PointNum;
  FlagMove = other.FlagMove;
  FlagShowKnots = other.FlagShowKnots;
  DrawMode = other.DrawMode;
  CheckPoint = other.CheckPoint;
  CheckPointDist = other.CheckPointDist;
}

// The base methods are not virtual, so an edit made through an aTrajectory reference would skip
// UpdatePath and leave the path stale.
void aCurve::AddKnot(int x, int y) {
  aTrajectory::AddKnot(x, y);
  UpdatePath();
}

bool aCurve::DelKnot(unsigned int num) {
  bool done = aTrajectory::DelKnot(num);
  UpdatePath();
  return done;
}

bool aCurve::SetKnot(unsigned int num, int x, int y) {
  bool done = aTrajectory::SetKnot(num, x, y);
  UpdatePath();
  return done;
}

void aCurve::Clear() {
  aTrajectory::Clear();
  UpdatePath();
}

void aCurve::SetType(CURVTYPE type) {
  aTrajectory::SetType(type);
  UpdatePath();
}

void aCurve::SetClosed(bool closed) {
  aTrajectory::SetClosed(closed);
  UpdatePath();
}

// Reads the first two path points, so callers make sure that both exist.
void aCurve::PutOnStart() {
  MoveX = vPathCoords[0].X;
  MoveY = vPathCoords[0].Y;
  CurAngle = std::atan2(double(vPathCoords[1].Y) - vPathCoords[0].Y, double(vPathCoords[1].X) - vPathCoords[0].X);
}

void aCurve::UpdatePath() {
  Length = 0;
  vPathCoords.clear();
  if (vPoints.size() < 2) return;
  for (const Gdiplus::Point& p : vPoints) vPathCoords.push_back({float(p.X), float(p.Y)});
  // A running move keeps its position when the knots change; otherwise the point returns to the
  // new start.
  if (!FlagMove) PutOnStart();
}

// Adds up the straight segments: (0,0), (3,4), (3,10) gives 5 + 6 = 11. The empty test also keeps
// size() - 1 from wrapping round.
double aCurve::GetLength() {
  if (vPathCoords.empty()) return 0;
  double sum = 0;
  for (size_t i = vPathCoords.size() - 1; i > 0; --i)
    sum += std::hypot(double(vPathCoords[i].X) - vPathCoords[i - 1].X, double(vPathCoords[i].Y) - vPathCoords[i - 1].Y);
  return Length = sum;
}

void aCurve::StartMove() {
  CheckPoint = 0xFFFFFFFFu;
  // Stands for "before the first segment": the first increment in UpdateMove wraps it to 0.
  PointNum = 0xFFFFFFFFu;
  CurDistance = CurLenght = 0;
  FlagMove = vPathCoords.size() >= 2;
  if (FlagMove) PutOnStart();
}

int32_t aCurve::UpdateMove(float dist) {
  if (!FlagMove) return CURV_MOVE_IDLE;
  // The path can have been shortened under a running move.
  if (vPathCoords.size() < 2 || (PointNum != 0xFFFFFFFFu && PointNum + 1 >= vPathCoords.size())) {
    FlagMove = false;
    return CURV_MOVE_IDLE;
  }
  // A negative or NaN step would leave the point before the first segment: it moves nothing.
  if (dist > 0) CurDistance += dist;
  // A step may cross several segments. On (0,0), (10,0), (10,20) a first step of 12 enters segment
  // 0, uses up its 10, and stops 2 into segment 1, at (10,2). Equality also moves on, so repeated
  // points, whose segment length is 0, are passed over.
  while (CurDistance >= CurLenght) {
    CurDistance -= CurLenght;
    ++PointNum;
    // The point lands exactly on the last path point and any leftover distance is dropped. A
    // checkpoint crossed in this same step is not reported, as the finish returns first.
    if (PointNum == vPathCoords.size() - 1) {
      MoveX = vPathCoords[PointNum].X;
      MoveY = vPathCoords[PointNum].Y;
      FlagMove = false;
      return CURV_MOVE_FINISH;
    }
    const PointF& a = vPathCoords[PointNum];
    const PointF& b = vPathCoords[PointNum + 1];
    double dx = double(b.X) - a.X, dy = double(b.Y) - a.Y;
    CurAngle = std::atan2(dy, dx);
    CurLenght = std::sqrt(dx * dx + dy * dy);
  }
  MoveX = float(vPathCoords[PointNum].X + CurDistance * std::cos(CurAngle));
  MoveY = float(vPathCoords[PointNum].Y + CurDistance * std::sin(CurAngle));
  if (CheckPoint == 0xFFFFFFFFu) return CURV_MOVE_PROCESS;
  // The first test catches a step that jumped past the checkpoint's whole segment. Clearing
  // CheckPoint makes the report come once.
  if (PointNum > CheckPoint || (PointNum == CheckPoint && CurDistance >= CheckPointDist)) {
    CheckPoint = 0xFFFFFFFFu;
    return CURV_MOVE_CHP;
  }
  return CURV_MOVE_PROCESS;
}

void aCurve::GetMoveCoord(float* x, float* y, float* angle) const {
  if (x) *x = MoveX;
  if (y) *y = MoveY;
  if (angle) *angle = float(CurAngle);
}

void aCurve::Draw() {
  if (!vPathCoords.empty()) {
    Primitive.SetColor(0xFFFFFFFFu);
    if (DrawMode == CURV_DRAW_POINTS) {
      Primitive.SetPixel(reinterpret_cast<float*>(vPathCoords.data()), unsigned(vPathCoords.size()));
    } else {
      Primitive.SetPixel(vPathCoords[0].X, vPathCoords[0].Y);
      for (size_t i = 1; i < vPathCoords.size(); ++i) Primitive.LineTo(vPathCoords[i].X, vPathCoords[i].Y);
    }
  }
  if (FlagShowKnots) DrawKnots();
}

void aCurve::DrawKnots() {
  // Drawn from last to first, so knot 0 ends up on top; each square reaches 3 units either side of
  // its knot.
  for (size_t i = vPoints.size(); i-- > 0;) Primitive.Rect(float(vPoints[i].X - 3), float(vPoints[i].Y - 3), 6, 6, false);
}
