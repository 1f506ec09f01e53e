#pragma once
// The engine's singleton base: T derives from aSingleton<T> as its first base.
#include "orvex/kernel/a_types.h"

template <class T>
class aSingleton {
 public:
  // T is not built yet here: its address is this object's (the first base), taken without
  // a checked downcast.
  aSingleton() { ms_Singleton = reinterpret_cast<T*>(this); }
  aSingleton(const aSingleton&) = delete;
  aSingleton& operator=(const aSingleton&) = delete;
  static T* getSingletonPtr() { return ms_Singleton; }
  ~aSingleton();
  static T* getSingleton();

 private:
  static T* ms_Singleton;
};

template <class T>
T* aSingleton<T>::ms_Singleton = nullptr;

// Semantics:
//  - the constructor records the instance without checking for an existing one, so a
//    second construction silently replaces the first;
//  - the destructor clears the instance, logging a soft assertion when there is none;
//  - getSingleton() logs a soft assertion when there is no instance and returns null;
//  - getSingletonPtr() returns the instance without any check.
// The two soft assertions keep their fixed line numbers (38 and 40), which the log
// lines name.




template <class T>
aSingleton<T>::~aSingleton() {
  if (!ms_Singleton) a_log("%s: %s %s", "~aSingleton", "ms_Singleton", __a_dbg(__FILE__, __LINE__));
  ms_Singleton = nullptr;
}  template <class T> T* aSingleton<T>::getSingleton() { if (!ms_Singleton) a_log("%s: %s %s", "getSingleton", "ms_Singleton", __a_dbg(__FILE__, __LINE__));
  return ms_Singleton;
}
