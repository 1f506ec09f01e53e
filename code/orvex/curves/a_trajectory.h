#pragma once
// An editable list of integer knots with per-knot parameters: a polyline, or a chain of
// cubic Bezier segments whose control points stand in the same list (knot k at index 3k,
// segment k over the points 3k-3 .. 3k).
#include <cstddef>
#include <cstdint>
#include <vector>

namespace Gdiplus {
struct Point {
  Point() = default;
  Point(int32_t x, int32_t y) : X(x), Y(y) {}
  int32_t X = 0, Y = 0;
};
}  // namespace Gdiplus

enum KNOTTYPE { KnotSmooth = 0, KnotDirect = 1, KnotAngular = 2, KnotControl = 3 };
enum CURVTYPE { CURV_TYPE_NORMAL = 0, CURV_TYPE_BEZIERS = 1 };

class aTrajectory {
 public:
  struct tParameters {
    KNOTTYPE type = KnotSmooth;
    bool locked = false;
  };

  aTrajectory() = default;
  aTrajectory(const aTrajectory& other) { *this = other; }
  // Copies the type, the closed flag and the points with their parameters (not Knot).
  aTrajectory& operator=(const aTrajectory& other);

  void AddKnot(int x, int y);
  bool DelKnot(unsigned int num);
  bool SetKnot(unsigned int num, int x, int y);
  bool GetKnot(unsigned int num, int& x, int& y) const;
  // The game's float forms, truncated to the integer knots.
  bool GetKnot(unsigned int num, float& x, float& y) const;
  void Clear();
  void SetType(CURVTYPE type);
  void SetClosed(bool closed) { Closed = closed; }

  CURVTYPE GetType() const { return Type; }
  bool GetClosed() const { return Closed; }
  size_t GetPointCount() const { return vPoints.size(); }
  const std::vector<Gdiplus::Point>& GetPoints() const { return vPoints; }
  // Null when num is not below the point count.
  tParameters* GetParameters(unsigned int num) { return num < vPointsParam.size() ? &vPointsParam[num] : nullptr; }
  const Gdiplus::Point& GetLastAddedKnot() const { return Knot; }

 protected:
  void CalcControlPoints(size_t n);

  Gdiplus::Point Knot;
  CURVTYPE Type = CURV_TYPE_NORMAL;
  bool Closed = false;
  std::vector<Gdiplus::Point> vPoints;
  std::vector<tParameters> vPointsParam;
};
