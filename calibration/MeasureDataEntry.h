#pragma once
// One measured patch: its identifying texts, its values and an optional display colour.

#include <QStringList>

#include <cstdint>
#include <optional>
#include <vector>

class CMeasureDataEntry
{
public:
    CMeasureDataEntry() = default;
    virtual ~CMeasureDataEntry() = default;

    int GetValueCount() const { return static_cast<int>(m_values.size()); }
    // Both raise platform::CInvalidArgException for an index outside the values.
    double GetValue(int i) const;
    void SetValue(int i, double x);
    // Appends; returns the new value's index.
    int AddValue(double x);
    void ReserveValues(int count) { m_values.reserve(static_cast<size_t>(count < 0 ? 0 : count)); }

    QStringList& GetTexts() { return m_texts; }
    const QStringList& GetTexts() const { return m_texts; }
    void AddText(const QString& text) { m_texts.append(text); }

    // 0x00BBGGRR; 0 when none is set.
    void SetDisplayColor(uint32_t color) { m_displayColor = color; }
    int GetDisplayColor() const { return static_cast<int>(m_displayColor.value_or(0)); }
    bool HasDisplayColor() const { return m_displayColor.has_value(); }
    void ClearDisplayColor() { m_displayColor.reset(); }

    void Clear();
    // Clears other, then copies texts, values and a display colour when set.
    virtual void CopyTo(CMeasureDataEntry& other) const;

private:
    QStringList m_texts;
    std::vector<double> m_values;
    std::optional<uint32_t> m_displayColor;
};
