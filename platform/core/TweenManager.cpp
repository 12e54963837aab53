/*
 * Builds tweens, steps them through their delay and loops, and retires them. The creating methods
 * wrap a property in a getter and a setter and end in Add, which stamps the creation time and puts
 * the tween on the list; Run then passes each one to Advance, which calls Begin once, Apply on
 * each step and Finish at the end. The list owns the tweens while handles hold weak references.
 * Ending a tween only sets its killed or complete flag; Compact erases flagged entries, and never
 * while Run is walking the list.
 */
#include "platform/core/TweenManager.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"

namespace engine {
namespace {

// Slack in seconds for summed float steps: an elapsed time of 0.9999995 already completes a
// duration of 1 instead of costing another frame.
constexpr float kTimeTolerance = 1e-6f;

// Faces a point about the vertical axis only: the end rotation keeps the object's pitch and roll and
// takes the yaw towards the point, read when the tween starts.
class LookAtTween final : public Tween {
 public:
  Transform* transform = nullptr;
  glm::vec3 point{0.0f};

  void Begin() override {
    from = transform->Rotation();
    const glm::vec3 euler = transform->EulerAngles();
    const glm::vec3 direction = point - transform->Position();
    // Yaw is measured from +z towards +x: a point along +x gives 90 degrees, one along +z gives 0.
    // A point straight above or below has no heading, so the current yaw stays.
    const float yaw = (direction.x == 0.0f && direction.z == 0.0f)
                          ? euler.y
                          : glm::degrees(std::atan2(direction.x, direction.z));
    to = EulerToQuat({euler.x, yaw, euler.z});
  }
  void Apply(float progress) override { transform->SetRotation(SlerpUnclamped(from, to, progress)); }

 private:
  glm::quat from{1.0f, 0.0f, 0.0f, 0.0f};
  glm::quat to{1.0f, 0.0f, 0.0f, 0.0f};
};

// Swings the local rotation through a list of offsets laid out in Begin, which must run before
// Apply. The list starts and ends with zero, so the shake leaves from and returns to the original
// rotation.
class ShakeRotationTween final : public Tween {
 public:
  Transform* transform = nullptr;
  Random* random = nullptr;
  glm::vec3 strength{0.0f};
  int vibrato = 10;
  float randomness = 90.0f;
  bool fadeOut = true;

  void Begin() override {
    origin = transform->LocalRotation();
    // At least two shakes, so even a very short tween swings both ways. Vibrato 10 over 0.5
    // seconds gives 5 shakes and, with the two zero ends, 7 points.
    const int shakes = std::max(2, static_cast<int>(std::round(static_cast<float>(vibrato) * duration)));
    const float stray = std::clamp(randomness, 0.0f, 180.0f) / 180.0f;
    points.assign(1, glm::vec3(0.0f));
    for (int i = 0; i < shakes; ++i) {
      // The fade falls linearly with the shake's number: of 5 shakes the first has full strength
      // and the last 1 - 4/5 = 0.2.
      const float fade = fadeOut ? 1.0f - static_cast<float>(i) / static_cast<float>(shakes) : 1.0f;
      const float sign = i % 2 == 0 ? 1.0f : -1.0f;
      glm::vec3 offset;
      // Each axis draws its own random value, even when randomness is 0. Randomness 90 gives a
      // stray of 0.5, so half of the swing is fixed and the rest depends on the draw.
      for (int axis = 0; axis < 3; ++axis)
        offset[axis] = strength[axis] * fade * sign * (1.0f - stray * random->Value());
      points.push_back(offset);
    }
    points.emplace_back(0.0f);
  }
  void Apply(float progress) override {
    // Progress is spread evenly over the segments: with 7 points, 0.25 becomes position 1.5,
    // halfway between points 1 and 2. The clamp keeps an overshooting ease inside the list.
    const float position = std::clamp(progress, 0.0f, 1.0f) * static_cast<float>(points.size() - 1);
    // At progress 1 the position is the last point itself, which has no successor; staying on the
    // last segment with a blend of 1 reaches the same value.
    const std::size_t index = std::min(static_cast<std::size_t>(position), points.size() - 2);
    const glm::vec3 offset = glm::mix(points[index], points[index + 1], position - static_cast<float>(index));
    transform->SetLocalRotation(origin * EulerToQuat(offset));
  }

 private:
  glm::quat origin{1.0f, 0.0f, 0.0f, 0.0f};
  std::vector<glm::vec3> points;
};

// Tells the direction of the current loop: only the odd-numbered loops of a yoyo, counted from 0,
// run backwards.
bool Forward(const Tween& tween) {
  return !(tween.loopType == LoopType::Yoyo && tween.completedLoops % 2 == 1);
}

}  // namespace

TweenHandle TweenManager::Add(const Object& target, std::shared_ptr<Tween> tween) {
  // The token tells whether the target still lives, while the key is only compared as an address
  // and never followed.
  tween->targetToken = target.LivenessToken();
  tween->targetKey = &target;
  // Both clocks are recorded because SetUnscaled may still be called on the returned handle,
  // before the first step picks one of them.
  tween->createdGameTime = _time.GameTime();
  tween->createdRealTime = _time.UnscaledTime();
  TweenHandle handle(tween);
  _tweens.push_back(std::move(tween));
  return handle;
}

TweenHandle TweenManager::Float(const Object& owner, float from, float to, float duration,
                                std::function<void(float)> setter) {
  return To<float>(
      owner, [from] { return from; }, [setter](const float& value) { setter(value); }, to, duration);
}

TweenHandle TweenManager::Move(Transform& t, const glm::vec3& position, float duration) {
  // The lambdas hold a bare reference to the transform. That works because the target's token is
  // checked before a getter or setter is called, here and in the other transform tweens.
  return To<glm::vec3>(
      t, [&t] { return t.Position(); }, [&t](const glm::vec3& v) { t.SetPosition(v); }, position, duration);
}

TweenHandle TweenManager::MoveLocal(Transform& t, const glm::vec3& position, float duration) {
  return To<glm::vec3>(
      t, [&t] { return t.LocalPosition(); }, [&t](const glm::vec3& v) { t.SetLocalPosition(v); }, position,
      duration);
}

TweenHandle TweenManager::MoveAxis(Transform& t, int axis, float value, float duration) {
  return To<float>(
      t, [&t, axis] { return t.Position()[axis]; },
      [&t, axis](const float& v) {
        // The whole position is read again at each step and one component replaced, so tweens on
        // different axes can run side by side without undoing each other.
        glm::vec3 position = t.Position();
        position[axis] = v;
        t.SetPosition(position);
      },
      value, duration);
}

TweenHandle TweenManager::MoveLocalAxis(Transform& t, int axis, float value, float duration) {
  return To<float>(
      t, [&t, axis] { return t.LocalPosition()[axis]; },
      [&t, axis](const float& v) {
        glm::vec3 position = t.LocalPosition();
        position[axis] = v;
        t.SetLocalPosition(position);
      },
      value, duration);
}

TweenHandle TweenManager::Rotate(Transform& t, const glm::quat& rotation, float duration) {
  return To<glm::quat>(
      t, [&t] { return t.Rotation(); }, [&t](const glm::quat& q) { t.SetRotation(q); }, rotation, duration);
}

TweenHandle TweenManager::RotateEuler(Transform& t, const glm::vec3& euler, float duration, RotateMode mode) {
  if (mode == RotateMode::Fast) return Rotate(t, EulerToQuat(euler), duration);
  // Blending the angles as numbers keeps full turns: from 0 to 360 the halfway value is 180,
  // whereas as quaternions both ends are the same rotation.
  return To<glm::vec3>(
      t, [&t] { return t.EulerAngles(); }, [&t](const glm::vec3& e) { t.SetRotation(EulerToQuat(e)); }, euler,
      duration);
}

TweenHandle TweenManager::LocalRotateEuler(Transform& t, const glm::vec3& euler, float duration,
                                           RotateMode mode) {
  if (mode == RotateMode::Fast)
    return To<glm::quat>(
        t, [&t] { return t.LocalRotation(); }, [&t](const glm::quat& q) { t.SetLocalRotation(q); },
        EulerToQuat(euler), duration);
  return To<glm::vec3>(
      t, [&t] { return t.LocalEulerAngles(); },
      [&t](const glm::vec3& e) { t.SetLocalRotation(EulerToQuat(e)); }, euler, duration);
}

TweenHandle TweenManager::LookAt(Transform& t, const glm::vec3& point, float duration) {
  auto tween = Make<LookAtTween>();
  tween->transform = &t;
  tween->point = point;
  tween->duration = duration;
  return Add(t, std::move(tween));
}

TweenHandle TweenManager::Scale(Transform& t, const glm::vec3& scale, float duration) {
  return To<glm::vec3>(
      t, [&t] { return t.LocalScale(); }, [&t](const glm::vec3& s) { t.SetLocalScale(s); }, scale, duration);
}

TweenHandle TweenManager::Scale(Transform& t, float scale, float duration) {
  return Scale(t, glm::vec3(scale), duration);
}

TweenHandle TweenManager::ShakeRotation(Transform& t, float duration, const glm::vec3& strength, int vibrato,
                                        float randomness, bool fadeOut) {
  auto tween = Make<ShakeRotationTween>();
  tween->transform = &t;
  tween->random = &_random;
  tween->strength = strength;
  tween->vibrato = vibrato;
  tween->randomness = randomness;
  tween->fadeOut = fadeOut;
  tween->duration = duration;
  // The offsets already carry the shake's shape, so linear progress gives every swing the same
  // time.
  tween->ease = Ease::Linear;
  return Add(t, std::move(tween));
}

// Applies the end of the current loop. The last loop is not yet counted in completedLoops, so a
// yoyo of two loops has 1 here, counts as backwards and ends on its start value. The complete flag
// is set before the callbacks, so a Kill made from them passes over this tween.
void TweenManager::Finish(Tween& tween) {
  tween.Apply(Evaluate(tween.ease, Forward(tween) ? 1.0f : 0.0f));
  tween.complete = true;
  if (tween.onUpdate) tween.onUpdate();
  if (tween.onComplete) {
    // The completion may start new tweens or kill this target's tweens; keep the callable alive.
    auto action = tween.onComplete;
    action();
  }
}

void TweenManager::Advance(Tween& tween) {
  if (tween.killed || tween.complete) return;
  if (tween.targetToken && !tween.targetToken->alive) {
    tween.killed = true;
    return;
  }
  // The first step counts from the moment the tween was made, so its end is exact in time whether it
  // was made inside a frame or between two.
  float step = tween.unscaled ? _time.UnscaledDeltaTime() : _time.DeltaTime();
  if (!tween.advanced) {
    tween.advanced = true;
    step = static_cast<float>(tween.unscaled ? _time.UnscaledTime() - tween.createdRealTime
                                             : _time.GameTime() - tween.createdGameTime);
  }
  if (!tween.started) {
    tween.delayElapsed += step;
    if (tween.delayElapsed + kTimeTolerance < tween.delay) return;
    // Time beyond the delay goes into the first loop: a delay of 0.5 reached at 0.6 starts the
    // tween 0.1 in. The tolerance can let the sum pass just short of the delay, hence the floor at
    // 0.
    step = std::max(0.0f, tween.delayElapsed - tween.delay);
    tween.started = true;
    tween.Begin();
  }
  tween.elapsed += step;
  // One long step may cross several loops: duration 1, three loops and 2.3 elapsed count two loops
  // and leave 0.3 of the third. A negative loop count never meets a last loop; a count of 0 plays
  // one.
  while (tween.duration <= 0.0f || tween.elapsed + kTimeTolerance >= tween.duration) {
    const bool lastLoop = tween.loops >= 0 && tween.completedLoops + 1 >= tween.loops;
    // An endless loop of zero length would spin forever: treat it as done.
    if (lastLoop || tween.duration <= 0.0f) {
      Finish(tween);
      return;
    }
    ++tween.completedLoops;
    tween.elapsed = std::max(0.0f, tween.elapsed - tween.duration);
    if (tween.loopType == LoopType::Incremental) tween.Increment();
  }
  const float progress = tween.elapsed / tween.duration;
  // A backward loop feeds the mirrored progress into the ease, so it retraces the forward curve: a
  // quarter of the way back is evaluated at 0.75.
  tween.Apply(Evaluate(tween.ease, Forward(tween) ? progress : 1.0f - progress));
  if (tween.onUpdate) tween.onUpdate();
}

void TweenManager::Run() {
  ++_running;
  // Tweens added by callbacks lie beyond this count and get their first step in the next run. The
  // raised _running holds off Compact, so a Kill from a callback cannot shift the indices.
  const std::size_t count = _tweens.size();
  for (std::size_t i = 0; i < count; ++i) {
    std::shared_ptr<Tween> tween = _tweens[i];  // a callback may grow the list
    Advance(*tween);
  }
  --_running;
  Compact();
}

int TweenManager::Kill(const Object& target, bool complete) {
  int killed = 0;
  const std::size_t count = _tweens.size();
  for (std::size_t i = 0; i < count; ++i) {
    std::shared_ptr<Tween> tween = _tweens[i];
    if (tween->targetKey != &target || tween->killed || tween->complete) continue;
    ++killed;
    if (complete && tween->targetToken->alive) {
      // A tween still waiting for its delay has not read its start value, which the blend needs
      // even at the end, so Begin runs first.
      if (!tween->started) {
        tween->started = true;
        tween->Begin();
      }
      Finish(*tween);
    }
    tween->killed = true;
  }
  Compact();
  return killed;
}

bool TweenManager::IsTweening(const Object& target) const {
  // Ended tweens can stay on the list until the next Compact, so the flags are tested as well. A
  // tween still in its delay counts as running.
  return std::any_of(_tweens.begin(), _tweens.end(), [&](const auto& tween) {
    return tween->targetKey == &target && !tween->killed && !tween->complete && tween->targetToken->alive;
  });
}

std::size_t TweenManager::Count() const {
  return static_cast<std::size_t>(std::count_if(_tweens.begin(), _tweens.end(), [](const auto& tween) {
    return !tween->killed && !tween->complete && tween->targetToken->alive;
  }));
}

void TweenManager::Compact() {
  if (_running > 0) return;
  std::erase_if(_tweens, [](const auto& tween) {
    return tween->killed || tween->complete || !tween->targetToken->alive;
  });
}

// --- TweenHandle ---

std::shared_ptr<Tween> TweenHandle::Lock() const {
  return _tween.lock();
}

TweenHandle& TweenHandle::SetEase(Ease ease) {
  if (auto tween = Lock()) tween->ease = ease;
  return *this;
}

TweenHandle& TweenHandle::SetLoops(int loops, LoopType type) {
  if (auto tween = Lock()) {
    tween->loops = loops;
    tween->loopType = type;
  }
  return *this;
}

TweenHandle& TweenHandle::SetDelay(float seconds) {
  // Looked at only until the tween starts; a later change has no effect.
  if (auto tween = Lock()) tween->delay = seconds;
  return *this;
}

TweenHandle& TweenHandle::SetUnscaled(bool unscaled) {
  if (auto tween = Lock()) tween->unscaled = unscaled;
  return *this;
}

TweenHandle& TweenHandle::SetRelative(bool relative) {
  // Begin reads this flag, so it has to be set before the tween starts.
  if (auto tween = Lock()) tween->relative = relative;
  return *this;
}

TweenHandle& TweenHandle::OnComplete(std::function<void()> action) {
  if (auto tween = Lock()) tween->onComplete = std::move(action);
  return *this;
}

TweenHandle& TweenHandle::OnUpdate(std::function<void()> action) {
  if (auto tween = Lock()) tween->onUpdate = std::move(action);
  return *this;
}

void TweenHandle::Kill(bool complete) {
  auto tween = Lock();
  // An expired handle or an ended tween makes this a no-op, so a completion that kills its own
  // handle does not fire twice.
  if (!tween || tween->killed || tween->complete) return;
  if (complete && tween->targetToken->alive) {
    if (!tween->started) {
      tween->started = true;
      tween->Begin();
    }
    tween->Apply(Evaluate(tween->ease, 1.0f));
    tween->complete = true;
    if (tween->onComplete) {
      auto action = tween->onComplete;
      action();
    }
  }
  // Only flagged here; the manager drops the entry at its next Compact.
  tween->killed = true;
}

bool TweenHandle::IsActive() const {
  auto tween = Lock();
  return tween && !tween->killed && !tween->complete && tween->targetToken->alive;
}

}  // namespace engine
