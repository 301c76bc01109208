// What a game plugs into the application: its types, the reset of its
// run-wide values, and extra driver commands.
#pragma once

namespace engine {

class TypeRegistry;
class World;
class Driver;

class Module {
public:
    virtual ~Module() = default;
    virtual void RegisterTypes(TypeRegistry& types) = 0;
    // Class-wide values go back to their start values: a new run begins.
    virtual void ResetRunState() = 0;
    virtual void RegisterDriverCommands(Driver&) {}
    // After the world of a new run is made, before its first scene loads.
    virtual void WorldCreated(World&) {}
};

}  // namespace engine
