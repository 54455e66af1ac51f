#pragma once
// Objects made by class name, where the program creates a class it knows only by its name.
// A class is registered once under its name with the type it is made as; Create asks for a
// name and a type and gets a new object only when both match, so a name can never hand back
// an object of another type. Registration and creation may happen on any thread.

#include <QString>
#include <functional>
#include <memory>
#include <typeinfo>

namespace platform {

class RuntimeClasses
{
public:
    // Registers T (default-constructible) under name, replacing an earlier registration.
    template <class T> static void Register(const QString& name)
    {
        RegisterMaker(name, typeid(T), [] { return static_cast<void*>(new T); });
    }
    // A new object of the class registered under name; null when none is registered or it is
    // registered as another type.
    template <class T> static std::unique_ptr<T> Create(const QString& name)
    {
        return std::unique_ptr<T>(static_cast<T*>(Make(name, typeid(T))));
    }
    static bool IsRegistered(const QString& name);
    static void Unregister(const QString& name);

private:
    static void RegisterMaker(const QString& name, const std::type_info& type, std::function<void*()> maker);
    static void* Make(const QString& name, const std::type_info& type);
};

} // namespace platform
