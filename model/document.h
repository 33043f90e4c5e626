#pragma once
// The document of one open design: it owns every record, keeps the five
// global lists, holds the design-wide settings and reads and writes the
// design file.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "model/archive.h"
#include "model/classes.h"
#include "model/graphs.h"
#include "model/observer.h"
#include "model/protocols.h"
#include "model/record_list.h"
#include "model/responsibilities.h"

// The stored font description, field for field as the file holds it.
struct CFontDesc {
    int32_t height = -16;  // logical units; negative = character height
    int32_t width = 0;
    int32_t escapement = 0;
    int32_t orientation = 0;
    int32_t weight = 400;
    uint8_t italic = 0;
    uint8_t underline = 0;
    uint8_t strikeOut = 0;
    uint8_t charSet = 0;
    uint8_t outPrecision = 3;
    uint8_t clipPrecision = 2;
    uint8_t quality = 1;
    uint8_t pitchAndFamily = 0x22;
    std::string faceName = "Arial";  // at most kMaxFaceName bytes

    static constexpr size_t kMaxFaceName = 31;
    void SetFaceName(const std::string& face);  // cut to 31 bytes
    bool operator==(const CFontDesc&) const = default;
};

// The font's bytes in a design file (the face cut to kMaxFaceName bytes).
void WriteFont(CArchive& ar, const CFontDesc& f);

// Why a load or save failed. `Message` gives the user's text.
struct CFileError {
    enum Cause {
        none,
        badFormat,     // any format error of the archive
        fileNotFound,  // also a bad path
        accessDenied,
        diskFull,
        ioError,       // other input/output errors
        other,
    };
    Cause m_cause = none;
    bool m_loading = true;
    std::string m_title;  // the file's title, for %1

    explicit operator bool() const { return m_cause != none; }
    std::string Message() const;
};

// Card sizes and their names.
enum : int32_t { CARD_3X5 = 0, CARD_4X6 = 1, CARD_5X7 = 2, CARD_FULL_PAGE = 3, CARD_HALF_PAGE = 4 };

class CTavDoc {
public:
    CTavDoc();
    ~CTavDoc();
    CTavDoc(const CTavDoc&) = delete;
    CTavDoc& operator=(const CTavDoc&) = delete;

    // --- lists and lookups
    const CRecordList<CResponsibility>& GetResponsibilities() const { return m_responsibilities; }
    const CRecordList<CClass>& GetClasses() const { return m_classes; }
    const CRecordList<CSubsystem>& GetSubsystems() const { return m_subsystems; }
    const CRecordList<CHDiagram>& GetHierarchyGraphs() const { return m_hierarchyGraphs; }
    const CRecordList<CContract>& GetContracts() const { return m_contracts; }
    CSubsystem* GetTopLevel() const { return m_topLevel; }

    CClass* FindClass(const std::string& name) const;
    CSubsystem* FindSubsystem(const std::string& name) const;

    void AddClass(CClass* c);
    void ResortClass(CClass* c);
    void RemoveClass(CClass* c);
    void AddSubsystem(CSubsystem* s);
    void RemoveSubsystem(CSubsystem* s);
    void AddResponsibility(CResponsibility* r);
    void RemoveResponsibility(CResponsibility* r);
    void AddContract(CContract* k);
    void RemoveContract(CContract* k);
    void AddHierarchyGraph(CHDiagram* g);
    void RemoveHierarchyGraph(CHDiagram* g);

    void RenumberContracts();
    void CountPrintSelections();
    // Removes every collaboration whose contract its server no longer
    // offers or inherits, with message 20017 for each.
    void CheckCollaborations();

    // The deletions of the views, with their bookkeeping; the caller has
    // asked the user. False (nothing done) when the record may not go.
    static bool CanDeleteClass(const CClass* c);  // no subclass, use count 0
    bool DeleteClass(CClass* c);
    bool DeleteSubsystem(CSubsystem* s);  // only when empty and not the top level
    void DeleteResponsibility(CResponsibility* r);
    bool DeleteContract(CContract* k);  // refused while it has clients
    void DeleteCollaboration(CCollaboration* c);
    void DeleteHierarchyGraph(CHDiagram* g);

    // --- room in the design file
    // A design file gives every stored record, and the first record of each
    // kind its kind's description, an index of its own, and holds at most
    // kMaxFileRecords of them. Every edit that adds records asks first and
    // is refused when they would not fit, so the design in memory can
    // always be saved (and undo can always take a state).
    static constexpr size_t kMaxFileRecords = CArchive::kMaxIndex - 1;
    // The indexes the design takes in its file now.
    size_t FileRecordCount() const;
    // How many more records of kinds the design already holds would fit.
    size_t RecordRoom() const;
    // Whether `count` more records of `kind` would fit.
    bool HasRoomFor(RecordKind kind, size_t count = 1) const;

    // --- framework steps
    bool OnNewDocument();  // DeleteContents, then a new top level; not modified
    void DeleteContents();
    // Loads the file; on failure the design is left exactly as it was.
    CFileError OnOpenDocument(const std::string& path);
    // Saves atomically (temporary file, fsync, rename); on failure the old
    // file is left as it was. Marks not modified on success.
    CFileError OnSaveDocument(const std::string& path);
    // The same on bytes in memory.
    CFileError LoadFromBytes(const uint8_t* data, size_t size);
    std::vector<uint8_t> SaveToBytes();  // throws CArchiveException (bad index)
    void Serialize(CArchive& ar);

    bool IsModified() const { return m_modified; }
    void SetModifiedFlag(bool modified = true)
    {
        m_modified = modified;
        if (modified)
            ++m_editCount;
    }
    // How many times the design has been marked modified: every edit marks
    // it, so an unchanged count means the design has not been edited.
    uint64_t GetEditCount() const { return m_editCount; }
    const std::string& GetPathName() const { return m_pathName; }
    void SetPathName(const std::string& path) { m_pathName = path; }
    const std::string& GetTitle() const { return m_docTitle; }
    void SetTitle(const std::string& title) { m_docTitle = title; }

    // --- views
    void AddView(CDocObserver* view);
    void RemoveView(CDocObserver* view);
    const std::vector<CDocObserver*>& GetViews() const { return m_views; }
    void UpdateAllViews(CDocObserver* sender, long hint = HINT_UPDATE_ALL, void* hintObject = nullptr);
    CDocObserver* GetBrowserView() const { return m_browserView; }
    void SetBrowserView(CDocObserver* view) { m_browserView = view; }

    // --- the application's side (windows, messages); may be null
    CDesignHost* GetHost() const { return m_host ? m_host : s_defaultHost; }
    void SetHost(CDesignHost* host) { m_host = host; }
    static void SetDefaultHost(CDesignHost* host) { s_defaultHost = host; }

    // --- settings
    const CFontDesc& GetCardFont() const { return m_cardFont; }
    const std::string& GetCardFaceName() const { return m_cardFont.faceName; }
    int32_t GetCardFontSize() const { return m_cardFontSize; }
    const CFontDesc& GetGraphFont() const { return m_graphFont; }
    int32_t GetGraphFontSize() const { return m_graphFontSize; }
    int32_t GetCardSize() const { return m_cardSize; }
    int32_t GetLineHeight() const { return m_lineHeight; }
    int32_t GetPrintOrder() const { return m_printOrder; }
    int32_t GetPrintSides() const { return m_printSides; }
    int32_t GetDottedLines() const { return m_dottedLines; }
    int32_t GetDividerPosition() const { return m_dividerPosition; }
    int32_t GetPrintAttributes() const { return m_printAttributes; }
    const std::array<std::string, 4>& GetSpareTexts() const { return m_spareTexts; }
    int32_t GetVersion() const { return m_version; }

    // Font height for a size in tenths of a point at the given vertical
    // resolution: (pixelsPerInch * size) / -720, truncated toward zero.
    static int32_t FontHeightForSize(int pixelsPerInch, int32_t sizeTenths);

    // The document commands' model side. Each marks the design modified
    // and sends HINT_UPDATE_ALL only where the command does.
    bool SetCardSize(int32_t size);          // modified when it differs; no hint
    bool SetLineHeight(int32_t points);      // modified and hint when it differs
    void SetCardFont(const CFontDesc& font, int32_t sizeTenths);   // modified, hint
    void SetGraphFont(const CFontDesc& font, int32_t sizeTenths);  // modified, hint
    void SelectCardFace(const std::string& face);  // face combo: pitch 0, modified, hint
    void SelectCardFontSize(int32_t points);       // size combo: points*10, modified, hint
    // Print options (sides, order, dotted, divider, attributes, card size,
    // line height): hint if any changed, then CountPrintSelections.
    struct PrintOptions {
        int32_t printSides, printOrder, dottedLines, dividerPosition, printAttributes, cardSize, lineHeight;
    };
    PrintOptions GetPrintOptions() const;
    void SetPrintOptions(const PrintOptions& o);

    // --- print counters and selections
    int32_t m_classesToPrint = 0;
    int32_t m_subsystemsToPrint = 0;
    int32_t m_graphsToPrint = 0;
    // Whether the counters hold something to print: cards (classes or
    // subsystems) or hierarchy graphs. The print commands are enabled by it.
    bool HasSomethingToPrint(bool cards) const
    {
        return cards ? m_classesToPrint + m_subsystemsToPrint > 0 : m_graphsToPrint > 0;
    }
    CRecordList<CClass> m_printClasses;
    CRecordList<CSubsystem> m_printSubsystems;
    CRecordList<CHDiagram> m_printGraphs;

private:
    friend class CClass;
    friend class CSubsystem;
    friend class CHDiagram;
    // Checks and repairs a design just read from a file before it is
    // taken over (serialize.cpp).
    class CDesignLoader;

    // Position of c in m_classes, or -1; found by name while the list is in
    // order, by a walk when c was renamed and not yet re-sorted.
    std::ptrdiff_t IndexOfClass(const CClass* c) const;

    CRecordList<CResponsibility> m_responsibilities;
    CRecordList<CClass> m_classes;
    CRecordList<CSubsystem> m_subsystems;
    CRecordList<CHDiagram> m_hierarchyGraphs;
    CRecordList<CContract> m_contracts;
    CSubsystem* m_topLevel = nullptr;
    CDocObserver* m_browserView = nullptr;
    CFontDesc m_cardFont;
    int32_t m_cardFontSize = 100;
    CFontDesc m_graphFont;
    int32_t m_graphFontSize = 100;
    int32_t m_cardSize = CARD_4X6;
    int32_t m_printOrder = 0;
    int32_t m_printSides = 2;
    int32_t m_lineHeight = 16;
    int32_t m_dottedLines = 0;
    int32_t m_dividerPosition = 55;
    int32_t m_printAttributes = 0;
    std::array<std::string, 4> m_spareTexts;
    int32_t m_version = 6;

    bool m_modified = false;
    uint64_t m_editCount = 0;
    std::string m_pathName;
    std::string m_docTitle;
    std::vector<CDocObserver*> m_views;
    CDesignHost* m_host = nullptr;
    static inline CDesignHost* s_defaultHost = nullptr;
};
