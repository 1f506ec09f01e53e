#pragma once
// The Direct3D object: the main display's adapter and modes, and device creation.
#include "orvex/d3d/d3d8_types.h"
#include "platform/p_messages.h"

class IDirect3DDevice8;

class IDirect3D8 {
 public:
  HRESULT GetAdapterIdentifier(uint32_t adapter, uint32_t flags, _D3DADAPTER_IDENTIFIER8* id);
  HRESULT GetAdapterDisplayMode(uint32_t adapter, D3DDISPLAYMODE* mode);
  uint32_t GetAdapterModeCount(uint32_t adapter);
  HRESULT EnumAdapterModes(uint32_t adapter, int mode, D3DDISPLAYMODE* out);
  // The device is handed out even when its first reset fails.
  HRESULT CreateDevice(uint32_t adapter, uint32_t deviceType, platform::WindowRef window, uint32_t behaviourFlags,
                       D3DPRESENT_PARAMETERS* params, IDirect3DDevice8** out);
  HRESULT Release();
};

IDirect3D8* Direct3DCreate8(unsigned version);
