/*
 * Models the structure of a design as a tree of subsystems holding classes that may inherit from
 * one another. Ownership and inheritance links are held from both ends, a list on one side and a
 * pointer or second list on the other, so an edit has to keep the two in step. A load fills in a
 * missing half and refuses an owner that contradicts its list. The document owns the records and
 * also keeps them in global lists of its own.
 */
#pragma once
// Classes and subsystems.

#include <cstdint>
#include <string>

#include "model/archive.h"
#include "model/observer.h"
#include "model/record_list.h"

// Declared here rather than included: document.h includes this header, so including it back would
// make a cycle.
class CTavDoc;
class CSubsystem;
class CResponsibility;
class CContract;
class CHDiagram;

class CClass : public CObject {
public:
    static constexpr RecordKind classKind = RecordKind::Class;
    static const CRuntimeClass runtimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &runtimeClass; }
    void Serialize(CArchive& ar) override;

    CClass();
    ~CClass() override;

    // Accessors.
    const std::string& GetName() const { return m_name; }
    const std::string& GetDescription() const { return m_description; }
    CSubsystem* GetSubsystem() const { return m_subsystem; }
    // The list getters return the live list, not a copy, so a loop that adds or removes entries
    // changes the list it is walking.
    const CRecordList<CClass>& GetSuperclasses() const { return m_superclasses; }
    const CRecordList<CClass>& GetSubclasses() const { return m_subclasses; }
    const CRecordList<CResponsibility>& GetResponsibilities() const { return m_responsibilities; }
    const CRecordList<CContract>& GetContracts() const { return m_contracts; }
    bool IsAbstract() const { return m_abstract != 0; }
    bool GetPrint() const { return m_print != 0; }
    CTavDoc* GetDocument() const { return m_document; }
    CDocObserver* GetCardView() const { return m_cardView; }

    // Setters mark the owning document modified. A rename must be followed
    // by ResortClass of the document and of the subsystem.
    void SetName(const std::string& name);
    void SetDescription(const std::string& description);
    void SetAbstract(bool abstract);
    void SetPrint(bool print);  // keeps the document's print counter
    // Only stores the pointer: it neither enters the class in the document's lists nor marks
    // anything modified.
    void SetDocument(CTavDoc* doc) { m_document = doc; }
    // The subsystem field only; CSubsystem::AddClass/RemoveClass keep the list.
    void SetSubsystem(CSubsystem* s);
    void SetCardView(CDocObserver* view) { m_cardView = view; }

    void AddSuperclass(CClass* c);
    void RemoveSuperclass(CClass* c);
    void RemoveAllSuperclasses();
    bool InheritsFrom(const CClass* c) const;

    void AddResponsibility(CResponsibility* r);
    void RemoveResponsibility(CResponsibility* r);
    void RemoveAllResponsibilities();

    void AddContract(CContract* k);
    void RemoveContract(CContract* k);

    int32_t UseCount() const { return m_useCount; }
    void AddUse() { ++m_useCount; }
    // Has no floor at zero, so each call must pair with an earlier AddUse.
    void RemoveUse() { --m_useCount; }

    void ShowCard();

private:
    // Also lets the document's nested CDesignLoader repair these fields directly, without the
    // setters marking the design modified.
    friend class CTavDoc;
    // Sort key of the class lists, which is why a rename needs re-sorting.
    std::string m_name;
    std::string m_description;
    CSubsystem* m_subsystem = nullptr;
    // Mirrored by m_subclasses: if A lists B here, B lists A there. Loading adds whichever half is
    // absent, then refuses cycles.
    CRecordList<CClass> m_superclasses;
    CRecordList<CClass> m_subclasses;
    CRecordList<CResponsibility> m_responsibilities;
    CRecordList<CContract> m_contracts;
    int32_t m_abstract = 0;
    int32_t m_print = 1;
    CTavDoc* m_document = nullptr;
    CDocObserver* m_cardView = nullptr;
    // Recounted on load from responsibilities, contracts, collaboration servers, attributes,
    // parameters and graph roots naming this class: three responsibilities, two collaborations and
    // one graph give 6. Deletion requires 0.
    int32_t m_useCount = 0;

    void MarkModified();
};

class CSubsystem : public CObject {
public:
    static constexpr RecordKind classKind = RecordKind::Subsystem;
    static const CRuntimeClass runtimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &runtimeClass; }
    void Serialize(CArchive& ar) override;

    // A loaded design must start with a subsystem of this name, but a child may bear it too, so
    // the name alone does not identify the top level.
    static constexpr const char* kTopLevelName = "<TopLevel>";

    CSubsystem();                       // defaults: print flag 1, not expanded
    explicit CSubsystem(CTavDoc* doc);  // the top level
    CSubsystem(CSubsystem* parent, const std::string& name, const std::string& description);
    ~CSubsystem() override;

    const std::string& GetName() const { return m_name; }
    const std::string& GetDescription() const { return m_description; }
    const CRecordList<CHDiagram>& GetHierarchyGraphs() const { return m_hierarchyGraphs; }
    const CRecordList<CClass>& GetClasses() const { return m_classes; }
    const CRecordList<CSubsystem>& GetSubsystems() const { return m_subsystems; }
    CSubsystem* GetParent() const { return m_parent; }
    bool IsExpanded() const { return m_expanded != 0; }
    CTavDoc* GetDocument() const { return m_document; }
    CDocObserver* GetCardView() const { return m_cardView; }
    bool GetPrint() const { return m_print != 0; }

    void SetName(const std::string& name);
    void SetDescription(const std::string& description);
    // Ignored (stays collapsed) while the subsystem is empty.
    void SetExpanded(bool expanded);
    void SetPrint(bool print);  // keeps the document's print counter
    void SetDocument(CTavDoc* doc) { m_document = doc; }
    void SetCardView(CDocObserver* view) { m_cardView = view; }

    void SetParent(CSubsystem* p);
    void AddSubsystem(CSubsystem* s);
    void RemoveSubsystem(CSubsystem* s);
    void AddClass(CClass* c);  // in name order; sets c's subsystem
    void RemoveClass(CClass* c);
    void ResortClass(CClass* c);
    void AddHierarchyGraph(CHDiagram* g);
    void RemoveHierarchyGraph(CHDiagram* g);

    bool IsEmpty() const;
    bool IsTopLevel() const;
    // True when c is listed here or in any descendant.
    bool ContainsClass(const CClass* c) const;
    // True when s is this subsystem or one of its descendants.
    bool ContainsSubsystem(const CSubsystem* s) const;
    void CollectClasses(CRecordList<CClass>& out) const;

    void ShowCard();
    void CloseCard();

private:
    friend class CTavDoc;
    std::string m_name;
    std::string m_description;
    CRecordList<CHDiagram> m_hierarchyGraphs;
    CRecordList<CClass> m_classes;
    CRecordList<CSubsystem> m_subsystems;
    // Null for the top level. On load, any other subsystem without a parent or a list holding it
    // goes under the top level.
    CSubsystem* m_parent = nullptr;
    // Loading resets this to 0 when the class, subsystem and graph lists are all empty.
    int32_t m_expanded = 0;
    CTavDoc* m_document = nullptr;
    CDocObserver* m_cardView = nullptr;
    // Loading forces this to 0 for the top level, whatever the file says.
    int32_t m_print = 1;

    void MarkModified();
    void CollapseIfEmpty();
};
