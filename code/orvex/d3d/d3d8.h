#pragma once
// The whole Direct3D 8 style layer.
#include "orvex/d3d/d3d8_types.h"
#include "orvex/d3d/d3dx_math.h"
#include "orvex/d3d/id3dxsprite.h"
#include "orvex/d3d/idirect3d8.h"
#include "orvex/d3d/idirect3ddevice8.h"
#include "orvex/d3d/idirect3dindexbuffer8.h"
#include "orvex/d3d/idirect3dtexture8.h"
#include "orvex/d3d/idirect3dvertexbuffer8.h"
