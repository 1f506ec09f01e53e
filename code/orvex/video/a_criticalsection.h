#pragma once
// One critical region; the movie player derives from it.
#include <mutex>

class aCriticalSection {
 public:
  // Holds the section for its scope.
  class Mutex {
   public:
    explicit Mutex(aCriticalSection& section) : s(section) { s.Lock(); }
    ~Mutex() { s.Unlock(); }
    Mutex(const Mutex&) = delete;
    Mutex& operator=(const Mutex&) = delete;

   private:
    aCriticalSection& s;
  };

  aCriticalSection() = default;
  virtual ~aCriticalSection() = default;
  aCriticalSection(const aCriticalSection&) = delete;
  aCriticalSection& operator=(const aCriticalSection&) = delete;

  void Lock() { m_critSection.lock(); }
  void Unlock() { m_critSection.unlock(); }

 private:
  // Recursive, as a platform critical region is for its owning thread.
  std::recursive_mutex m_critSection;
};
