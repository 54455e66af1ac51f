/*
 * Keeps a process-wide table from class name to type and maker function, guarded by one mutex. The
 * templates in the header pass objects through it as void*, and the type comparison in Make is
 * what makes their cast back to T* valid.
 */
#include "platform/RuntimeClass.h"

#include <map>
#include <mutex>
#include <typeindex>

namespace platform {

namespace {

struct Registration
{
    std::type_index type;
    std::function<void*()> maker;
};

struct Registry
{
    std::mutex mutex;
    std::map<QString, Registration> classes;
};

Registry& Classes()
{
    // Created on first use, so static initialisers in other files can register classes in any
    // order.
    static Registry registry;
    return registry;
}

} // namespace

void RuntimeClasses::RegisterMaker(const QString& name, const std::type_info& type, std::function<void*()> maker)
{
    Registry& registry = Classes();
    std::lock_guard lock(registry.mutex);
    registry.classes.insert_or_assign(name, Registration{std::type_index(type), std::move(maker)});
}

void* RuntimeClasses::Make(const QString& name, const std::type_info& type)
{
    std::function<void*()> maker;
    {
        Registry& registry = Classes();
        std::lock_guard lock(registry.mutex);
        const auto found = registry.classes.find(name);
        if (found == registry.classes.end() || found->second.type != std::type_index(type))
            return nullptr;
        // Copied so that the maker runs without the lock: a constructor may then use
        // RuntimeClasses itself without dead-locking.
        maker = found->second.maker;
    }
    return maker();
}

bool RuntimeClasses::IsRegistered(const QString& name)
{
    Registry& registry = Classes();
    std::lock_guard lock(registry.mutex);
    return registry.classes.count(name) != 0;
}

void RuntimeClasses::Unregister(const QString& name)
{
    Registry& registry = Classes();
    std::lock_guard lock(registry.mutex);
    registry.classes.erase(name);
}

} // namespace platform
