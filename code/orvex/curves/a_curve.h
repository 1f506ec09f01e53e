#pragma once
// A trajectory with the path built from it: measures the path, moves a point along it at
// a given speed, and draws itself and its knots with a primitive drawer of its own.
#include <cstdint>
#include <vector>

#include "orvex/curves/a_trajectory.h"
#include "orvex/gfx/a_gdi.h"

enum CURVDRAWMODE { CURV_DRAW_POINTS = 0, CURV_DRAW_LINES = 1 };
enum CURVMOVEEVENTS { CURV_MOVE_PROCESS = 0, CURV_MOVE_FINISH = 1, CURV_MOVE_IDLE = 2, CURV_MOVE_CHP = 3 };

class aCurve : public aTrajectory {
 public:
  struct PointF {
    float X = 0, Y = 0;
  };

  aCurve() = default;
  aCurve(const aCurve& other);
  aCurve& operator=(const aCurve& other);

  void AddKnot(int x, int y);
  bool DelKnot(unsigned int num);
  bool SetKnot(unsigned int num, int x, int y);
  void Clear();
  void SetType(CURVTYPE type);
  void SetClosed(bool closed);
  // The game's float forms: the knots are integers, so the coordinates are truncated.
  void AddKnot(float x, float y) { AddKnot(int(x), int(y)); }
  bool SetKnot(unsigned int num, float x, float y) { return SetKnot(num, int(x), int(y)); }

  void SetDrawMode(CURVDRAWMODE mode) { DrawMode = mode; }
  CURVDRAWMODE GetDrawMode() const { return DrawMode; }
  void SetShowKnots(bool show) { FlagShowKnots = show; }

  double GetLength();
  // On a path of fewer than two points no move starts.
  void StartMove();
  int32_t UpdateMove(float dist);
  // The move reports CURV_MOVE_CHP once it passes `dist` beyond path point `point`;
  // StartMove clears it, so it is set after the move has started.
  void SetCheckPoint(uint32_t point, float dist) {
    CheckPoint = point;
    CheckPointDist = dist;
  }
  void GetMoveCoord(float* x, float* y, float* angle) const;
  void GetMoveCoord(float& x, float& y, float& angle) const { GetMoveCoord(&x, &y, &angle); }
  bool IsMoving() const { return FlagMove; }

  void Draw();
  void DrawKnots();

  const std::vector<PointF>& GetPath() const { return vPathCoords; }

 protected:
  void UpdatePath();
  std::vector<PointF> vPathCoords;
  aGDI Primitive;
  double Length = 0;
  float MoveX = 0, MoveY = 0;
  double CurAngle = 0;
  double CurLenght = 0;
  double CurDistance = 0;
  uint32_t PointNum = 0xFFFFFFFFu;
  bool FlagMove = false;
  bool FlagShowKnots = true;
  CURVDRAWMODE DrawMode = CURV_DRAW_POINTS;
  uint32_t CheckPoint = 0xFFFFFFFFu;
  float CheckPointDist = 0;

 private:
  void CopyFrom(const aCurve& other);
  void PutOnStart();
};
