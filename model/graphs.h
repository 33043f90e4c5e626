#pragma once
// Hierarchy graphs and the drawing objects a graph view lays out. Drawing
// objects are never stored; their kinds exist so the file reader knows
// their names. Drawing them is the graph view's business (views/).

#include <cstdint>
#include <string>
#include <vector>

#include "model/archive.h"
#include "model/observer.h"

class CTavDoc;
class CClass;
class CSubsystem;

class CHDiagram : public CObject {
public:
    static constexpr RecordKind classKind = RecordKind::HDiagram;
    static const CRuntimeClass runtimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &runtimeClass; }
    void Serialize(CArchive& ar) override;

    CHDiagram();  // empty, for loading
    // Root gains a use, the graph joins s's list; the caller then calls the
    // document's AddHierarchyGraph.
    CHDiagram(CSubsystem* s, CClass* root, const std::string& title);
    ~CHDiagram() override;  // gives back the root's use

    const std::string& GetTitle() const { return m_title; }
    const std::string& GetName() const { return m_title; }  // for name-ordered lists
    CClass* GetRootClass() const { return m_rootClass; }
    CSubsystem* GetSubsystem() const { return m_subsystem; }
    CDocObserver* GetView() const { return m_view; }
    CTavDoc* GetDocument() const { return m_document; }
    bool GetPrint() const { return m_print != 0; }

    void SetSubsystem(CSubsystem* s);
    void SetRootClass(CClass* c);
    void SetTitle(const std::string& t);
    void SetView(CDocObserver* view) { m_view = view; }
    void SetDocument(CTavDoc* doc) { m_document = doc; }
    void SetPrint(bool print);  // keeps the document's print counter

    void OpenWindow();
    void CloseWindow();

private:
    friend class CTavDoc;
    std::string m_title;
    CClass* m_rootClass = nullptr;
    CSubsystem* m_subsystem = nullptr;
    CDocObserver* m_view = nullptr;
    CTavDoc* m_document = nullptr;
    int32_t m_print = 1;
};

// Rectangle of four 32-bit integers in logical units (twips, y up).
struct CRect32 {
    int32_t left = 0, top = 0, right = 0, bottom = 0;
    CRect32 Normalized() const;
    bool Overlaps(const CRect32& r) const;  // both normalised first
};

struct CPoint32 {
    int32_t x = 0, y = 0;
    bool operator==(const CPoint32&) const = default;
};

class CDrawObject : public CObject {
public:
    static constexpr RecordKind classKind = RecordKind::DrawObject;
    static const CRuntimeClass runtimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &runtimeClass; }
    // Drawing objects have no stored form: writing one is refused, and a
    // file that holds one is malformed.
    void Serialize(CArchive& ar) override;

    explicit CDrawObject(const CRect32& position = {}) : m_position(position) {}

    virtual bool Intersects(const CRect32& r) const;

    CRect32 m_position;
    CTavDoc* m_document = nullptr;
    int32_t m_usePen = 1;
    int32_t m_penStyle = 6;  // inside frame
    int32_t m_penWidthX = 1, m_penWidthY = 1;
    uint32_t m_penColor = 0;  // 0x00BBGGRR
    int32_t m_useBrush = 1;
    int32_t m_brushStyle = 0;
    uint32_t m_brushColor = 0xFFFFFF;
    int32_t m_brushHatch = 0;
};

class CDrawRect : public CDrawObject {
public:
    static constexpr RecordKind classKind = RecordKind::DrawRect;
    static const CRuntimeClass runtimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &runtimeClass; }

    enum Shape : int32_t { rectangle = 0, roundRectangle = 1, ellipse = 2, line = 3 };

    explicit CDrawRect(const CRect32& position = {}) : CDrawObject(position) {}
    bool Intersects(const CRect32& r) const override;
    // End points of a line shape, pulled in by the pen width.
    void LineEndPoints(CPoint32& start, CPoint32& end) const;

    int32_t m_shape = rectangle;
    int32_t m_roundnessX = 16, m_roundnessY = 16;
};

class CDrawPoly : public CDrawObject {
public:
    static constexpr RecordKind classKind = RecordKind::DrawPoly;
    static const CRuntimeClass runtimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &runtimeClass; }
    explicit CDrawPoly(const CRect32& position = {}) : CDrawObject(position) {}
    std::vector<CPoint32> m_points;
};

class CDrawClass : public CDrawRect {
public:
    static constexpr RecordKind classKind = RecordKind::DrawClass;
    static const CRuntimeClass runtimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &runtimeClass; }
    CDrawClass(const CRect32& position, CClass* c) : CDrawRect(position), m_class(c) {}
    CDrawClass() = default;
    bool Intersects(const CRect32& r) const override;  // plain overlap
    // Corner mark of an abstract class: (left, top), (left, top + d), (left + |d|, top).
    void AbstractMark(CPoint32 corners[3]) const;

    CClass* m_class = nullptr;
    void* m_pClassView = nullptr;  // the graph view that owns the box
};
