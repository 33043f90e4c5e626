#pragma once
// Non-owning, ordered lists of record references. The records that own a
// list change it only through their own operations, so both ends of every
// link stay consistent; everyone else walks it read-only.

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

template <class T>
class CRecordList {
public:
    using const_iterator = typename std::vector<T*>::const_iterator;

    const_iterator begin() const { return m_items.begin(); }
    const_iterator end() const { return m_items.end(); }
    size_t GetCount() const { return m_items.size(); }
    bool IsEmpty() const { return m_items.empty(); }
    T* GetHead() const { return m_items.empty() ? nullptr : m_items.front(); }
    T* GetTail() const { return m_items.empty() ? nullptr : m_items.back(); }
    T* GetAt(size_t i) const { return m_items[i]; }
    bool Contains(const T* p) const { return Find(p) >= 0; }
    // Index of the first entry equal to p, or -1.
    std::ptrdiff_t Find(const T* p) const
    {
        auto it = std::find(m_items.begin(), m_items.end(), p);
        return it == m_items.end() ? -1 : it - m_items.begin();
    }

    void AddTail(T* p) { m_items.push_back(p); }
    void InsertAt(size_t i, T* p) { m_items.insert(m_items.begin() + static_cast<std::ptrdiff_t>(i), p); }
    // Unlinks the first entry equal to p; false when p was not listed.
    bool Remove(const T* p)
    {
        auto it = std::find(m_items.begin(), m_items.end(), p);
        if (it == m_items.end())
            return false;
        m_items.erase(it);
        return true;
    }
    void RemoveAt(size_t i) { m_items.erase(m_items.begin() + static_cast<std::ptrdiff_t>(i)); }
    void RemoveAll() { m_items.clear(); }
    void Reserve(size_t n) { m_items.reserve(n); }

    // Inserts before the first entry whose name compares greater (byte-wise,
    // unsigned, case-sensitive); equal names go after the existing ones.
    void InsertSortedByName(T* p);

    const std::vector<T*>& Items() const { return m_items; }

private:
    std::vector<T*> m_items;
};

// Byte-wise comparison of two texts as unsigned characters ("Zeta" < "alpha").
inline int CompareNames(const std::string& a, const std::string& b)
{
    return a.compare(b);  // std::char_traits<char>::compare compares as unsigned char
}

// The lists this is used on are kept in name order, so the first entry that
// compares greater is found by binary search: a design of 32,000 classes
// must not cost a walk of the whole list per insertion.
template <class T>
void CRecordList<T>::InsertSortedByName(T* p)
{
    const std::string& name = p->GetName();
    auto it = std::upper_bound(m_items.begin(), m_items.end(), name, [](const std::string& n, const T* e) {
        return CompareNames(e->GetName(), n) > 0;
    });
    m_items.insert(it, p);
}
