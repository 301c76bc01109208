// The engine's own component types and frame systems, added to every run.
#pragma once

namespace engine {

class TypeRegistry;
class World;

void RegisterEngineTypes(TypeRegistry& types);
void AddEngineSystems(World& world);

}  // namespace engine
