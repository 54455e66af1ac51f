#pragma once
// A table of makers by key, guarded for registration from any thread: the storage behind the
// page factory and the entry-controller factory.

#include <map>
#include <mutex>
#include <utility>

template <typename Key, typename Maker> class CMakerRegistry
{
public:
    explicit CMakerRegistry(std::map<Key, Maker> initial = {}) : m_makers(std::move(initial)) {}

    // An empty maker removes the key.
    void Set(const Key& key, Maker maker)
    {
        std::lock_guard lock(m_mutex);
        if (maker)
            m_makers[key] = std::move(maker);
        else
            m_makers.erase(key);
    }

    Maker Find(const Key& key) const
    {
        std::lock_guard lock(m_mutex);
        const auto found = m_makers.find(key);
        return found == m_makers.end() ? Maker() : found->second;
    }

private:
    mutable std::mutex m_mutex;
    std::map<Key, Maker> m_makers;
};
