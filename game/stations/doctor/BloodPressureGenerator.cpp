// The blood-pressure readout.
#include "game/stations/doctor/BloodPressureGenerator.h"

#include <string>

#include "engine/core/World.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "engine/ui/Graphic.h"
#include "game/stations/doctor/TapingItem.h"

namespace game {

// Rolls three random readings into one text between the first and the last tap. Each press reads
// the counter of the TapingItem on the same object: at zero, if it is ready, the roller starts,
// and at one below the needed count the delayed stop starts, so with five taps needed that is a
// count of 4. Both sides share one handle, which is non-empty while the roller runs.
void BloodPressureGenerator::OnPointerDown(engine::PointerEventData&) {
    auto* taping = GetComponent<TapingItem>();
    if (!taping) {
        engine::Log::Warning(gameObject().Path() + ": the blood-pressure readout needs a TapingItem beside it");
        return;
    }
    if (taping->tapsOnItem == 0 && taping->readyForTapping) StartChangingValues();
    if (taping->tapsOnItem == taping->tapsNeeded - 1) StartSequence(StopChangingValues());
}

void BloodPressureGenerator::StartChangingValues() {
    // A second tap while the first one runs must not start a roller nobody stops.
    if (changing_) return;
    changing_ = StartSequence(ChangeValues());
}

engine::Task BloodPressureGenerator::ChangeValues() {
    // The loop has no exit of its own; it runs until its sequence is stopped through changing_.
    for (;;) {
        engine::Random& random = world().random();
        upperPressure = random.Range(100, 139);
        lowerPressure = random.Range(65, 95);
        heartRate = random.Range(55, 90);
        if (engine::Text* t = bloodPressureText.get())
            t->SetText(std::to_string(upperPressure) + "\n" + std::to_string(lowerPressure) + "\n" + std::to_string(heartRate));
        co_await engine::WaitSeconds{kChangeEvery};
    }
}

engine::Task BloodPressureGenerator::StopChangingValues() {
    // At one roll every 0.1 s, about seven more rolls pass before the numbers freeze.
    co_await engine::WaitSeconds{kStopAfter};
    if (changing_) StopSequence(changing_);
    // An emptied handle lets StartChangingValues start a new roller later.
    changing_ = {};
}

void BloodPressureGenerator::Reflect(engine::TypeBuilder<BloodPressureGenerator>& t) {
    using B = BloodPressureGenerator;
    t.Name("BloodPressureGenerator").Base<Component>()
        .Field("upperPressure", &B::upperPressure).Field("lowerPressure", &B::lowerPressure)
        .Field("heartRate", &B::heartRate).Field("bloodPressureText", &B::bloodPressureText)
        .Op("StartChangingValues", &B::StartChangingValues);
}

}  // namespace game
