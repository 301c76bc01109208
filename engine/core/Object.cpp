// Instance ids are per process and only used for stable ordering and dumps.
#include "engine/core/Object.h"

namespace engine {

namespace {
std::uint64_t nextObjectId = 1;
}

Object::Object() : id_(nextObjectId++), life_(std::make_shared<int>(0)) {}

Object::~Object() = default;

}  // namespace engine
