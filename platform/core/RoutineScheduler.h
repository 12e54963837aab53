#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Routine.h"

namespace engine {

class Component;
class Time;

// Runs the world's routines. Each belongs to a component; the world stops a component's routines when
// its object is deactivated or destroyed.
class RoutineScheduler {
 public:
  explicit RoutineScheduler(const Time& time) : _time(time) {}
  ~RoutineScheduler();
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;

  // Runs the routine's body up to its first wait and keeps it if it did not finish.
  RoutineHandle Start(Component& owner, Routine routine);
  void Stop(RoutineHandle handle);
  void StopAll(const Component& owner);
  bool IsRunning(RoutineHandle handle) const;
  std::size_t Count() const;

  // The routine phase of a frame: resumes every routine whose wait is over.
  void Run();

 private:
  struct Entry {
    std::uint64_t id;
    const Component* owner;
    Routine routine;
    bool stopped = false;
  };

  bool Ready(Routine::WaitState& wait) const;
  void Resume(Entry& entry);
  void Stamp(Routine::Handle handle) const;
  void Compact();

  const Time& _time;
  std::vector<std::unique_ptr<Entry>> _entries;
  std::uint64_t _nextId = 0;
  int _running = 0;  // depth of Run/Start calls on the stack; entries are only erased at depth 0
};

}  // namespace engine
