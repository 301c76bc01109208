// Lets World.h use GameObject members in its templates without a cycle.
#pragma once
namespace engine {
class GameObject;
}
