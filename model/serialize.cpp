// The stored form of every record and of the document. The checks a design
// read from a file passes are the design loader's (design_loader.cpp).

#include <algorithm>
#include <cstring>

#include "model/archive.h"
#include "model/classes.h"
#include "model/design_loader.h"
#include "model/document.h"
#include "model/file_io.h"
#include "model/graphs.h"
#include "model/protocols.h"
#include "model/responsibilities.h"

// --- run-time classes

namespace {

template <class T>
CObject* Create()
{
    return new T;
}

}  // namespace

// The number is nonzero for exactly the three kinds whose loading calls TakeSchema:
// CCollaboration, CProtocol and CAttribute. The flag is false for the four drawing kinds. The name
// has to be unique among these entries, because FromName finds an entry by it.
const CRuntimeClass CSubsystem::runtimeClass = {"CSubsystem", 0, true, RecordKind::Subsystem, &Create<CSubsystem>};
const CRuntimeClass CClass::runtimeClass = {"CClass", 0, true, RecordKind::Class, &Create<CClass>};
const CRuntimeClass CResponsibility::runtimeClass = {"CResponsibility", 0, true, RecordKind::Responsibility,
                                                     &Create<CResponsibility>};
const CRuntimeClass CContract::runtimeClass = {"CContract", 0, true, RecordKind::Contract, &Create<CContract>};
const CRuntimeClass CCollaboration::runtimeClass = {"CCollaboration", 1, true, RecordKind::Collaboration,
                                                    &Create<CCollaboration>};
const CRuntimeClass CProtocol::runtimeClass = {"CProtocol", 2, true, RecordKind::Protocol, &Create<CProtocol>};
const CRuntimeClass CParameter::runtimeClass = {"CParameter", 0, true, RecordKind::Parameter, &Create<CParameter>};
const CRuntimeClass CAttribute::runtimeClass = {"CAttribute", 1, true, RecordKind::Attribute, &Create<CAttribute>};
const CRuntimeClass CHDiagram::runtimeClass = {"CHDiagram", 0, true, RecordKind::HDiagram, &Create<CHDiagram>};
const CRuntimeClass CDrawObject::runtimeClass = {"CDrawObject", 0, false, RecordKind::DrawObject,
                                                 &Create<CDrawObject>};
const CRuntimeClass CDrawRect::runtimeClass = {"CDrawRect", 0, false, RecordKind::DrawRect, &Create<CDrawRect>};
const CRuntimeClass CDrawPoly::runtimeClass = {"CDrawPoly", 0, false, RecordKind::DrawPoly, &Create<CDrawPoly>};
const CRuntimeClass CDrawClass::runtimeClass = {"CDrawClass", 0, false, RecordKind::DrawClass, &Create<CDrawClass>};

const CRuntimeClass* CRuntimeClass::FromName(const std::string& name)
{
    // A new record class has to be added here as well as above, or FromName returns null for its
    // name. The match is exact and case-sensitive.
    static const CRuntimeClass* const known[] = {
        &CSubsystem::runtimeClass, &CClass::runtimeClass,      &CResponsibility::runtimeClass,
        &CContract::runtimeClass,  &CCollaboration::runtimeClass, &CProtocol::runtimeClass,
        &CParameter::runtimeClass, &CAttribute::runtimeClass,  &CHDiagram::runtimeClass,
        &CDrawObject::runtimeClass, &CDrawRect::runtimeClass,  &CDrawPoly::runtimeClass,
        &CDrawClass::runtimeClass,
    };
    for (const CRuntimeClass* c : known)
        if (name == c->m_className)
            return c;
    return nullptr;
}

// --- records

namespace {

uint16_t AsWord(int32_t v)
{
    // A value reads back unchanged only within 0 to 65535: 70000 is stored as 4464 and -1 as
    // 65535.
    return static_cast<uint16_t>(v);  // the low 16 bits; reading zero-extends
}

// The first record of a versionable kind read in a file fixes the kind's
// schema for the rest of the file. No layout depends on it.
void TakeSchema(CArchive& ar, RecordKind kind)
{
    unsigned schema = ar.GetObjectSchema();
    unsigned& cached = ar.CachedSchema(kind);
    // 0xFFFF marks a kind not seen yet in this file; CTavDoc::Serialize resets the caches before
    // it reads. Later records of the kind leave the cached value as it is.
    if (cached == 0xFFFF)
        cached = schema;
}

// A type that claims a class but names none cannot be shown or edited; it
// becomes "any" of the same collection. A builtin type keeps no class: the
// class would hold a use that no edit of the type ever gives back.
void NormalizeType(CClass*& cls, int32_t& isBuiltin, int32_t& builtinType)
{
    // Callers run this before AddUse, so a class dropped here is never counted. For example,
    // isBuiltin 0 without a class becomes isBuiltin 1 with builtinType 0, while isBuiltin 1 with a
    // class keeps its builtinType and loses the class. The collection word is not passed in and
    // stays as read.
    if (isBuiltin == 0 && !cls) {
        isBuiltin = 1;
        builtinType = 0;
    } else if (isBuiltin != 0 && cls) {
        cls = nullptr;
    }
}

}  // namespace

// Reading takes the fields in exactly the order they were written, and nothing in these calls
// names a field, so a change to one branch needs the same change in the other. The third branch,
// taken when the archive is neither storing nor loading, only cuts the record's links, so that
// deleting it does not reach other records of an abandoned load. The other stored kinds follow the
// same three-way pattern.
void CClass::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar.WriteList(m_superclasses);
        ar.WriteList(m_subclasses);
        ar.WriteList(m_responsibilities);
        ar.WriteList(m_contracts);
        ar.WriteText(m_name);
        ar.WriteText(m_description);
        ar.WriteWord(AsWord(m_abstract));
        ar.WriteObject(m_subsystem);
    } else if (ar.IsLoading()) {
        m_document = ar.m_pDocument;
        ar.ReadList(m_superclasses);
        ar.ReadList(m_subclasses);
        ar.ReadList(m_responsibilities);
        ar.ReadList(m_contracts);
        m_name = ar.ReadText();
        m_description = ar.ReadText();
        m_abstract = ar.ReadWord();
        m_subsystem = ar.ReadRef<CSubsystem>();
    } else {
        m_superclasses.RemoveAll();
        m_subclasses.RemoveAll();
        m_responsibilities.RemoveAll();
        m_contracts.RemoveAll();
        m_subsystem = nullptr;
        m_cardView = nullptr;
        // The records that refer to this class also null their pointers without RemoveUse, so the
        // count is reset rather than counted down.
        m_useCount = 0;
    }
}

void CSubsystem::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar.WriteList(m_subsystems);
        ar.WriteList(m_classes);
        ar.WriteList(m_hierarchyGraphs);
        ar.WriteText(m_name);
        ar.WriteText(m_description);
        ar.WriteObject(m_parent);
        ar.WriteWord(AsWord(m_expanded));
    } else if (ar.IsLoading()) {
        m_document = ar.m_pDocument;
        ar.ReadList(m_subsystems);
        ar.ReadList(m_classes);
        ar.ReadList(m_hierarchyGraphs);
        m_name = ar.ReadText();
        m_description = ar.ReadText();
        m_parent = ar.ReadRef<CSubsystem>();
        m_expanded = ar.ReadWord();
    } else {
        m_subsystems.RemoveAll();
        m_classes.RemoveAll();
        m_hierarchyGraphs.RemoveAll();
        m_parent = nullptr;
        m_cardView = nullptr;
    }
}

void CResponsibility::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar.WriteList(m_collaborations);
        ar.WriteList(m_protocols);
        ar.WriteList(m_attributes);
        ar.WriteText(m_name);
        ar.WriteObject(m_class);
        ar.WriteObject(m_contract);
        ar.WriteText(m_description);
    } else if (ar.IsLoading()) {
        m_document = ar.m_pDocument;
        ar.ReadList(m_collaborations);
        ar.ReadList(m_protocols);
        ar.ReadList(m_attributes);
        m_name = ar.ReadText();
        m_class = ar.ReadRef<CClass>();
        // Balances the RemoveUse in the destructor; a responsibility loaded without a class takes
        // no use and gives none back.
        if (m_class)
            m_class->AddUse();
        m_contract = ar.ReadRef<CContract>();
        m_description = ar.ReadText();
    } else {
        // The destructor deletes whatever these lists hold and gives back the use of m_class.
        // Clearing them first leaves it with nothing to do, so no record of the load is deleted
        // twice and no class already gone is touched.
        m_collaborations.RemoveAll();
        m_protocols.RemoveAll();
        m_attributes.RemoveAll();
        m_class = nullptr;
        m_contract = nullptr;
    }
}

void CContract::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar.WriteList(m_responsibilities);
        ar.WriteList(m_clients);
        ar.WriteText(m_name);
        ar.WriteObject(m_class);
        ar.WriteText(m_description);
    } else if (ar.IsLoading()) {
        m_document = ar.m_pDocument;
        ar.ReadList(m_responsibilities);
        ar.ReadList(m_clients);
        m_name = ar.ReadText();
        m_class = ar.ReadRef<CClass>();
        if (m_class)
            m_class->AddUse();
        m_description = ar.ReadText();
    } else {
        m_responsibilities.RemoveAll();
        m_clients.RemoveAll();
        m_class = nullptr;
    }
}

void CCollaboration::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar.WriteObject(m_server);
        ar.WriteObject(m_contract);
        ar.WriteObject(m_responsibility);
    } else if (ar.IsLoading()) {
        TakeSchema(ar, RecordKind::Collaboration);
        m_document = ar.m_pDocument;
        m_server = ar.ReadRef<CClass>();
        if (m_server)
            m_server->AddUse();
        // Assigned directly, without AddClient: the contract's own record stores its client list,
        // and AddClient would enter this collaboration a second time.
        m_contract = ar.ReadRef<CContract>();
        m_responsibility = ar.ReadRef<CResponsibility>();
    } else {
        m_server = nullptr;
        m_contract = nullptr;
        m_responsibility = nullptr;
    }
}

void CParameter::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar.WriteObject(m_class);
        ar.WriteWord(AsWord(m_builtinType));
        ar.WriteWord(AsWord(m_collection));
        ar.WriteWord(AsWord(m_isBuiltin));
    } else if (ar.IsLoading()) {
        // The class and the builtin type are both stored, and m_isBuiltin, read last, decides
        // which of the two counts; hence the check only after all the words are in.
        m_class = ar.ReadRef<CClass>();
        m_builtinType = ar.ReadWord();
        m_collection = ar.ReadWord();
        m_isBuiltin = ar.ReadWord();
        NormalizeType(m_class, m_isBuiltin, m_builtinType);
        if (m_class)
            m_class->AddUse();
    } else {
        m_class = nullptr;
    }
}

void CAttribute::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar.WriteText(m_name);
        ar.WriteText(m_description);
        ar.WriteObject(m_class);
        ar.WriteWord(AsWord(m_builtinType));
        ar.WriteWord(AsWord(m_collection));
        ar.WriteWord(AsWord(m_isBuiltin));
        ar.WriteObject(m_responsibility);
    } else if (ar.IsLoading()) {
        TakeSchema(ar, RecordKind::Attribute);
        m_document = ar.m_pDocument;
        m_name = ar.ReadText();
        m_description = ar.ReadText();
        m_class = ar.ReadRef<CClass>();
        m_builtinType = ar.ReadWord();
        m_collection = ar.ReadWord();
        m_isBuiltin = ar.ReadWord();
        NormalizeType(m_class, m_isBuiltin, m_builtinType);
        if (m_class)
            m_class->AddUse();
        m_responsibility = ar.ReadRef<CResponsibility>();
    } else {
        m_class = nullptr;
        m_responsibility = nullptr;
    }
}

void CProtocol::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        // Has to run before the lists are written, so that collaborations it drops do not reach
        // the file. Storing can therefore change the protocol in memory.
        PurgeCollaborations();
        ar.WriteList(m_parameters);
        ar.WriteList(m_collaborations);
        ar.WriteText(m_name);
        ar.WriteText(m_description);
        ar.WriteObject(m_returnType);
        ar.WriteObject(m_responsibility);
    } else if (ar.IsLoading()) {
        TakeSchema(ar, RecordKind::Protocol);
        m_document = ar.m_pDocument;
        ar.ReadList(m_parameters);
        ar.ReadList(m_collaborations);
        m_name = ar.ReadText();
        m_description = ar.ReadText();
        m_returnType = ar.ReadRef<CParameter>();
        m_responsibility = ar.ReadRef<CResponsibility>();
    } else {
        // The return type and parameters are records of the same load and
        // are deleted with it; they must not be deleted twice.
        m_parameters.RemoveAll();
        m_collaborations.RemoveAll();
        m_returnType = nullptr;
        m_responsibility = nullptr;
    }
}

void CHDiagram::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar.WriteText(m_title);
        ar.WriteObject(m_rootClass);
        ar.WriteObject(m_subsystem);
    } else if (ar.IsLoading()) {
        m_document = ar.m_pDocument;
        m_title = ar.ReadText();
        m_rootClass = ar.ReadRef<CClass>();
        if (m_rootClass)
            m_rootClass->AddUse();
        m_subsystem = ar.ReadRef<CSubsystem>();
    } else {
        m_rootClass = nullptr;
        m_subsystem = nullptr;
        m_view = nullptr;
    }
}

void CDrawObject::Serialize(CArchive& ar)
{
    // Neither branch writes or reads anything: the exception ends the whole save or load, and
    // OnSaveDocument and LoadFromBytes report it as badFormat. With the archive in neither state
    // the call does nothing.
    if (ar.IsStoring())
        throw CArchiveException(CArchiveException::unsupported, "drawing objects are not stored");
    if (ar.IsLoading())
        throw CArchiveException(CArchiveException::badClass, "a design file holds no drawing objects");
}

// --- the document

void WriteFont(CArchive& ar, const CFontDesc& f)
{
    // ReadFont takes these fields in the same order and with the same widths: five longs, eight
    // bytes, then the face name.
    ar.WriteLong(f.height);
    ar.WriteLong(f.width);
    ar.WriteLong(f.escapement);
    ar.WriteLong(f.orientation);
    ar.WriteLong(f.weight);
    ar.WriteByte(f.italic);
    ar.WriteByte(f.underline);
    ar.WriteByte(f.strikeOut);
    ar.WriteByte(f.charSet);
    ar.WriteByte(f.outPrecision);
    ar.WriteByte(f.clipPrecision);
    ar.WriteByte(f.quality);
    ar.WriteByte(f.pitchAndFamily);
    ar.WriteText(f.faceName.substr(0, CFontDesc::kMaxFaceName));
}

namespace {

void ReadFont(CArchive& ar, CFontDesc& f)
{
    f.height = ar.ReadLong();
    f.width = ar.ReadLong();
    f.escapement = ar.ReadLong();
    f.orientation = ar.ReadLong();
    f.weight = ar.ReadLong();
    f.italic = ar.ReadByte();
    f.underline = ar.ReadByte();
    f.strikeOut = ar.ReadByte();
    f.charSet = ar.ReadByte();
    f.outPrecision = ar.ReadByte();
    f.clipPrecision = ar.ReadByte();
    f.quality = ar.ReadByte();
    f.pitchAndFamily = ar.ReadByte();
    // The face-name field holds a zero-terminated name of at most 31 bytes.
    std::string face = ar.ReadText();
    // Without a zero, find gives npos and the length limit applies. A stored "Arial" followed by a
    // zero and "xy" gives find 5 and keeps Arial; 40 bytes without a zero are cut to 31.
    face = face.substr(0, std::min(face.find('\0'), CFontDesc::kMaxFaceName));
    f.faceName = face;
}

}  // namespace

void CTavDoc::Serialize(CArchive& ar)
{
    ar.ResetSchemaCaches();
    if (ar.IsStoring()) {
        // New files carry version 6, the newest layout the loading branch tells apart. A change in
        // the fields written here needs a higher number and a matching version test in that
        // branch, as older files lack the new words.
        ar.WriteWord(6);
        ar.WriteObject(m_topLevel);
        ar.WriteList(m_subsystems);
        ar.WriteList(m_classes);
        ar.WriteList(m_responsibilities);
        ar.WriteList(m_hierarchyGraphs);
        ar.WriteList(m_contracts);
        ar.WriteWord(AsWord(m_cardSize));
        ar.WriteWord(AsWord(m_printSides));
        ar.WriteWord(AsWord(m_printOrder));
        ar.WriteWord(AsWord(m_cardFontSize));
        ar.WriteWord(AsWord(m_lineHeight));
        ar.WriteWord(AsWord(m_dottedLines));
        ar.WriteWord(AsWord(m_dividerPosition));
        ar.WriteWord(AsWord(m_printAttributes));
        WriteFont(ar, m_cardFont);
        for (const std::string& s : m_spareTexts)
            ar.WriteText(s);
        ar.WriteWord(AsWord(m_graphFontSize));
        WriteFont(ar, m_graphFont);
    } else if (ar.IsLoading()) {
        if (m_topLevel || !m_subsystems.IsEmpty() || !m_classes.IsEmpty() || !m_responsibilities.IsEmpty() ||
            !m_hierarchyGraphs.IsEmpty() || !m_contracts.IsEmpty())
            DeleteContents();
        try {
            unsigned version = ar.ReadWord();
            m_version = static_cast<int32_t>(version);
            m_topLevel = ar.ReadRef<CSubsystem>();
            ar.ReadList(m_subsystems);
            ar.ReadList(m_classes);
            ar.ReadList(m_responsibilities);
            ar.ReadList(m_hierarchyGraphs);
            ar.ReadList(m_contracts);
            m_cardSize = ar.ReadWord();
            m_printSides = ar.ReadWord();
            // A nonzero word in an older file becomes 2 and zero stays 0; version 6 files store
            // the setting itself.
            if (version <= 5)
                m_printSides = m_printSides ? 2 : 0;  // a yes/no "both sides" before version 6
            m_printOrder = ar.ReadWord();
            m_cardFontSize = ar.ReadWord();
            // A version 1 or 2 file has no such word, and reading one would shift the fields after
            // it; the default stands in.
            m_lineHeight = version >= 3 ? ar.ReadWord() : 16;
            // A version 4 file, for example, supplies the line height but takes the defaults here
            // and for the graph font further down.
            if (version >= 6) {
                m_dottedLines = ar.ReadWord();
                m_dividerPosition = ar.ReadWord();
                m_printAttributes = ar.ReadWord();
            } else {
                m_dottedLines = 0;
                m_dividerPosition = 55;
                m_printAttributes = 0;
            }
            ReadFont(ar, m_cardFont);
            for (std::string& s : m_spareTexts)
                s = ar.ReadText();
            if (version >= 5) {
                m_graphFontSize = ar.ReadWord();
                ReadFont(ar, m_graphFont);
            } else {
                m_graphFontSize = 100;
                m_graphFont = CFontDesc();
            }
            // Settings that index the program's tables or divide take their
            // default when the file holds a value no edit can make.
            if (m_cardSize < CARD_3X5 || m_cardSize > CARD_HALF_PAGE)
                m_cardSize = CARD_4X6;
            if (m_printSides > 2)
                m_printSides = 2;
            if (m_printOrder > 1)
                m_printOrder = 0;
            if (m_lineHeight != 12 && m_lineHeight != 14 && m_lineHeight != 16 && m_lineHeight != 18)
                m_lineHeight = 16;
            // Both ends are allowed: 25 and 75 stay, 24 and 76 become 55.
            if (m_dividerPosition < 25 || m_dividerPosition > 75)
                m_dividerPosition = 55;
            // Runs once the lists and settings are in, and inside the try, so a design it rejects
            // is cleaned up like a read failure.
            CDesignLoader(*this, ar).Run();
        } catch (...) {
            // The document drops its references before the archive discards the records, so it is
            // not left pointing at deleted ones. Rethrowing lets LoadFromBytes choose the cause to
            // report.
            CDesignLoader::Forget(*this);
            ar.DiscardLoadedObjects();
            m_version = 6;
            throw;
        }
        // Reached only after a full, accepted load: the records now belong to the document and the
        // archive must no longer discard them.
        ar.ReleaseLoadedObjects();
    }
    // Both calls run after a save as well as after a load; contract numbers in particular are not
    // among the stored fields.
    RenumberContracts();
    CountPrintSelections();
    m_version = 6;
}

std::vector<uint8_t> CTavDoc::SaveToBytes()
{
    CArchive ar(this);
    // Records write the records they refer to, so a long chain of references nests calls deeply;
    // hence the larger stack. Loading does the same.
    RunOnLargeStack([&] { Serialize(ar); });
    return ar.TakeBuffer();
}

CFileError CTavDoc::LoadFromBytes(const uint8_t* data, size_t size)
{
    CFileError error;
    error.m_loading = true;
    error.m_title = m_docTitle;
    if (size > kMaxDesignFileSize) {
        error.m_cause = CFileError::badFormat;
        return error;
    }
    // Read into a document of its own, so the open design stays as it is
    // until the new one has been read and checked in full. The records
    // already name this document as theirs.
    CTavDoc loaded;
    CArchive ar(this, data, size);
    try {
        // Serialize has already cleaned up after a failed read when an exception gets here, so the
        // handlers only pick the cause: archive errors mean a bad format, anything else, such as
        // running out of memory, means other.
        RunOnLargeStack([&] { loaded.Serialize(ar); });
    } catch (const CArchiveException&) {
        error.m_cause = CFileError::badFormat;
        return error;
    } catch (...) {
        error.m_cause = CFileError::other;
        return error;
    }
    // The old design goes only here, after the failure returns have been passed.
    DeleteContents();
    CDesignLoader::TakeOver(*this, loaded);
    RenumberContracts();
    CountPrintSelections();
    m_version = 6;
    // Comes last, as the steps above may flag the document; a design just read counts as
    // unmodified.
    SetModifiedFlag(false);
    return error;
}

CFileError CTavDoc::OnOpenDocument(const std::string& path)
{
    CFileError error;
    error.m_loading = true;
    error.m_title = FileTitle(path);
    std::vector<uint8_t> bytes;
    error = ReadWholeFile(path, bytes, kMaxDesignFileSize);
    if (error)
        return error;
    CFileError loadError = LoadFromBytes(bytes.data(), bytes.size());
    // Only the cause is taken over: LoadFromBytes fills its title from m_docTitle, which it does
    // not derive from the file at path.
    error.m_cause = loadError.m_cause;
    return error;
}

CFileError CTavDoc::OnSaveDocument(const std::string& path)
{
    CFileError error;
    error.m_loading = false;
    error.m_title = FileTitle(path);
    std::vector<uint8_t> bytes;
    try {
        // The whole design is built in memory before the file is touched, so a failure while
        // storing leaves an existing file as it was.
        bytes = SaveToBytes();
    } catch (const CArchiveException&) {
        error.m_cause = CFileError::badFormat;
        return error;
    } catch (...) {
        error.m_cause = CFileError::other;
        return error;
    }
    error = WriteFileAtomically(path, bytes.data(), bytes.size());
    if (!error)
        SetModifiedFlag(false);
    return error;
}

// --- messages

std::string CFileError::Message() const
{
    std::string text;
    switch (m_cause) {
    case none: return std::string();
    case badFormat: text = "Unexpected file format."; break;
    case fileNotFound: text = "%1\nCannot find this file.\nPlease verify that the correct path and file name are given."; break;
    case diskFull: text = "Destination disk drive is full."; break;
    case accessDenied:
        text = m_loading ? "Unable to read from %1, it is opened by someone else."
                         : "Unable to write to %1, it is read-only or opened by someone else.";
        break;
    case ioError:
        text = m_loading ? "An unexpected error occurred while reading %1."
                         : "An unexpected error occurred while writing %1.";
        break;
    case other: text = m_loading ? "Failed to open document." : "Failed to save document."; break;
    }
    // Only the first %1 is replaced, and texts without one pass unchanged. With the title plan,
    // the ioError text for saving ends in "while writing plan."; a %1 inside the title itself is
    // not expanded again.
    size_t at = text.find("%1");
    if (at != std::string::npos)
        text.replace(at, 2, m_title);
    return text;
}
