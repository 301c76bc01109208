// The car wash's rules that need no scene: the job table, the job draw, the
// phase walks, the bubble star rule and the per-wheel star gate.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace game::carwash {

// Scene lengths are reference pixels; the tools' distances and boxes are
// written in hall units of this many pixels.
inline constexpr float kUnit = 100;

struct JobInfo {
    int id;
    const char* tutorialState;
    const char* button;
    const char* tool;  // scene path of the tool that does the job
};

// Jobs 01-11 at index id - 1.
const std::array<JobInfo, 11>& Jobs();
const JobInfo* Job(int id);  // null outside 1-11

// "07" for 7.
std::string Pad(int id);
// The list test of the job lists: a plain substring test on the two digits.
bool ListHas(std::string_view list, int id);

inline constexpr int kVehicleCount = 22;
const std::array<float, kVehicleCount>& VehicleScale();
const std::array<int, kVehicleCount>& VehicleWheelsCount();
bool IsWheelless(int vehicle);

// The outcome of the job draw: the dropped list and the button indices
// (entries of MoveVehicle.buttons, job id - 1) to destroy, in order.
struct JobDraw {
    std::string removed;
    std::vector<int> destroyedButtons;
};
// `uniform(lo, hiExclusive)` draws an int. `available(id)` says whether job
// id can be offered (its tool is in the scene, the vehicle has what it cleans);
// with every job available the draw is the plain one. Jobs that cannot be
// offered are dropped before the random draws, so every offered job can be done.
JobDraw DrawJobs(int vehicle, const std::function<int(int, int)>& uniform,
                 const std::function<bool(int)>& available);

// Walks ids first..last: dropped ones skipped, done ones raise `last`, any
// other fails at once.
bool TestActions(int first, int lastId, std::string_view removed, std::string_view completed, int& lastCompleted);
// Smallest id >= 1 in neither list, at most 12.
int NextTool(std::string_view removed, std::string_view completed);

// Whether a bubble star is due with s stars given, n spots and `count` shown.
bool BubbleStarDue(int stars, int spots, int count);

// Whether a later report of the wheel brush (job 5) or the tyre pump (job 10)
// counts; the first report always counts.
bool WheelReportCounts(int job, int wheelsCount, int wheelNo, int whellStatus);

}  // namespace game::carwash
