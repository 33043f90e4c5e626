/*
 * Describes records of different kinds in one uniform way and folds text for comparison without
 * case. RefOf and RefOfParameter turn a record into a reference that holds its kind, pointer and
 * serial along with the class and line it belongs to; the text functions then switch on the kind
 * and cast the pointer back. Kind and pointer must therefore always match, and the record must be
 * alive when its text is asked for. The folding functions stand apart and share one table.
 */
#include "analysis/records.h"

#include <array>

#include "model/document.h"

namespace analysis {

namespace {

// An unchecked cast: the caller must have tested the kind first.
template <class T>
T& As(CObject& record)
{
    return static_cast<T&>(record);
}

// Returns a reference, so the null case needs an empty string that outlives the call.
const std::string& NameOrEmpty(const CClass* c)
{
    static const std::string empty;
    return c ? c->GetName() : empty;
}

// A subsystem's name for an owner column: nothing for the top level.
std::string SubsystemText(const CSubsystem* s)
{
    return s && !s->IsTopLevel() ? s->GetName() : std::string();
}

// Gives 'Account: open' for a responsibility of a class, and just 'open' for one without a class.
std::string ResponsibilityOwner(const CResponsibility* r)
{
    if (!r)
        return {};
    return r->GetClass() ? r->GetClass()->GetName() + ": " + r->GetName() : r->GetName();
}

}  // namespace

// The line is the contract or responsibility a record belongs to: these two are their own line,
// while a collaboration, protocol or attribute takes its responsibility. Other kinds leave it
// unset.
CRecordRef RefOf(CObject& record)
{
    CRecordRef ref;
    ref.kind = record.Kind();
    ref.record = &record;
    ref.serial = record.Serial();
    switch (ref.kind) {
    case RecordKind::Class: ref.ownerClass = &As<CClass>(record); break;
    case RecordKind::Contract: {
        ref.ownerClass = As<CContract>(record).GetClass();
        ref.line = &record;
        break;
    }
    case RecordKind::Responsibility:
        ref.ownerClass = As<CResponsibility>(record).GetClass();
        ref.line = &record;
        break;
    case RecordKind::Collaboration: ref.line = As<CCollaboration>(record).GetResponsibility(); break;
    case RecordKind::Protocol: ref.line = As<CProtocol>(record).GetResponsibility(); break;
    case RecordKind::Attribute: ref.line = As<CAttribute>(record).GetResponsibility(); break;
    default: break;
    }
    // The kind test matters because a contract sets line as well, and the cast below is right only
    // for a responsibility. A record without a responsibility gets no owner class.
    if (ref.kind == RecordKind::Collaboration || ref.kind == RecordKind::Protocol || ref.kind == RecordKind::Attribute)
        if (ref.line)
            ref.ownerClass = static_cast<CResponsibility*>(ref.line)->GetClass();
    return ref;
}

// Starts from the protocol's reference to take over its line and owner class, then replaces what
// identifies the record. The serial must be the parameter's own, since CFindIndex::IndexOf
// compares it.
CRecordRef RefOfParameter(CObject& parameter, CObject& protocol)
{
    CRecordRef ref = RefOf(protocol);
    ref.kind = RecordKind::Parameter;
    ref.record = &parameter;
    ref.serial = parameter.Serial();
    ref.protocol = &protocol;
    return ref;
}

// The three name functions below list the same kinds, so a new kind needs a case in each of them
// or it shows as a plain record. The strings are literals and need no freeing.
const char* KindName(RecordKind kind)
{
    switch (kind) {
    case RecordKind::Class: return "class";
    case RecordKind::Subsystem: return "subsystem";
    case RecordKind::HDiagram: return "graph";
    case RecordKind::Contract: return "contract";
    case RecordKind::Responsibility: return "responsibility";
    case RecordKind::Collaboration: return "collaboration";
    case RecordKind::Protocol: return "protocol";
    case RecordKind::Parameter: return "parameter";
    case RecordKind::Attribute: return "attribute";
    default: return "record";
    }
}

const char* KindLabel(RecordKind kind)
{
    switch (kind) {
    case RecordKind::Class: return "Class";
    case RecordKind::Subsystem: return "Subsystem";
    case RecordKind::HDiagram: return "Graph";
    case RecordKind::Contract: return "Contract";
    case RecordKind::Responsibility: return "Responsibility";
    case RecordKind::Collaboration: return "Collaboration";
    case RecordKind::Protocol: return "Protocol";
    case RecordKind::Parameter: return "Parameter";
    case RecordKind::Attribute: return "Attribute";
    default: return "Record";
    }
}

const char* KindPluralName(RecordKind kind)
{
    switch (kind) {
    case RecordKind::Class: return "classes";
    case RecordKind::Subsystem: return "subsystems";
    case RecordKind::HDiagram: return "graphs";
    case RecordKind::Contract: return "contracts";
    case RecordKind::Responsibility: return "responsibilities";
    case RecordKind::Collaboration: return "collaborations";
    case RecordKind::Protocol: return "protocols";
    case RecordKind::Parameter: return "parameters";
    case RecordKind::Attribute: return "attributes";
    default: return "records";
    }
}

// Dereferences the record, so the reference must not outlive it; the returned text is a copy.
// Collaborations and parameters are described by a composed text in place of a name.
std::string RecordText(const CRecordRef& ref)
{
    CObject& r = *ref.record;
    switch (ref.kind) {
    case RecordKind::Class: return As<CClass>(r).GetName();
    case RecordKind::Subsystem: return As<CSubsystem>(r).GetName();
    case RecordKind::HDiagram: return As<CHDiagram>(r).GetTitle();
    case RecordKind::Contract: return As<CContract>(r).GetName();
    case RecordKind::Responsibility: return As<CResponsibility>(r).GetName();
    case RecordKind::Collaboration: return As<CCollaboration>(r).QualifiedText();
    case RecordKind::Protocol: return As<CProtocol>(r).GetName();
    case RecordKind::Parameter: return As<CParameter>(r).TypeText();
    case RecordKind::Attribute: return As<CAttribute>(r).GetName();
    default: return {};
    }
}

// What counts as owner depends on the kind: the subsystem for a class, subsystem or graph, the
// class for a contract or responsibility, and the class with the responsibility for what a
// responsibility holds. The result is empty where there is no owner or it is the top level.
std::string OwnerText(const CRecordRef& ref)
{
    CObject& r = *ref.record;
    switch (ref.kind) {
    case RecordKind::Class: return SubsystemText(As<CClass>(r).GetSubsystem());
    case RecordKind::Subsystem: return SubsystemText(As<CSubsystem>(r).GetParent());
    case RecordKind::HDiagram: return SubsystemText(As<CHDiagram>(r).GetSubsystem());
    case RecordKind::Contract: return NameOrEmpty(As<CContract>(r).GetClass());
    case RecordKind::Responsibility: return NameOrEmpty(As<CResponsibility>(r).GetClass());
    case RecordKind::Collaboration: return ResponsibilityOwner(As<CCollaboration>(r).GetResponsibility());
    case RecordKind::Protocol: return ResponsibilityOwner(As<CProtocol>(r).GetResponsibility());
    case RecordKind::Attribute: return ResponsibilityOwner(As<CAttribute>(r).GetResponsibility());
    case RecordKind::Parameter: {
        // Only RefOfParameter sets the protocol. The result reads 'Account::open', or just 'open'
        // when no class is behind the protocol.
        const auto* p = static_cast<const CProtocol*>(ref.protocol);
        if (!p)
            return {};
        const CResponsibility* owner = p->GetResponsibility();
        const CClass* c = owner ? owner->GetClass() : nullptr;
        return c ? c->GetName() + "::" + p->GetName() : p->GetName();
    }
    default: return {};
    }
}

// Maps a Windows-1252 capital to its small letter and leaves other bytes alone. One byte always
// gives one byte, which the positions in CFindIndex depend on.
unsigned char FoldByte(unsigned char b)
{
    // Filled on the first call and only read after that. It starts as the identity, so only the
    // capitals need an entry of their own.
    static const std::array<unsigned char, 256> table = [] {
        std::array<unsigned char, 256> t{};
        for (int i = 0; i < 256; ++i)
            t[size_t(i)] = static_cast<unsigned char>(i);
        for (int i = 'A'; i <= 'Z'; ++i)
            t[size_t(i)] = static_cast<unsigned char>(i + 32);
        // The accented capitals lie 32 below their small letters, so 0xC0 becomes 0xE0. 0xD7 is
        // the multiplication sign, and adding 32 would turn it into the division sign.
        for (int i = 0xC0; i <= 0xDE; ++i)
            if (i != 0xD7)
                t[size_t(i)] = static_cast<unsigned char>(i + 32);
        // These four lie outside the regular range and do not follow the distance of 32, so they
        // are set one by one.
        t[0x8A] = 0x9A;  // Š
        t[0x8C] = 0x9C;  // Œ
        t[0x8E] = 0x9E;  // Ž
        t[0x9F] = 0xFF;  // Ÿ
        return t;
    }();
    return table[b];
}

// Folds only the part just appended, leaving what out held before as it was, so many texts can be
// gathered in one string.
void AppendFolded(std::string_view text, std::string& out)
{
    const size_t start = out.size();
    out.append(text);
    for (size_t i = start; i < out.size(); ++i)
        out[i] = static_cast<char>(FoldByte(static_cast<unsigned char>(out[i])));
}

// Queries must be folded with the same table as the indexed text, or words with capitals would
// never match.
std::string Folded(std::string_view text)
{
    std::string out;
    AppendFolded(text, out);
    return out;
}

}  // namespace analysis
