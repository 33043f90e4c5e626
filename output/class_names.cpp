#include "output/class_names.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <memory>

#include "model/file_io.h"

std::string ClassNamesText(const CTavDoc& doc)
{
    std::string out;
    for (const CClass* c : doc.GetClasses()) {
        if (!c)
            continue;
        out += c->GetName();
        out += "\r\n";
        for (const CResponsibility* r : c->GetResponsibilities())
            if (r)
                for (const CAttribute* a : r->GetAttributes())
                    if (a) {
                        out += '\t';
                        out += a->DisplayText();
                        out += "\r\n";
                    }
        for (const CResponsibility* r : c->GetResponsibilities())
            if (r)
                for (const CProtocol* p : r->GetProtocols())
                    if (p) {
                        out += '\t';
                        out += p->SignatureText();
                        out += "\r\n";
                    }
    }
    return out;
}

CFileError ExportClassNames(const CTavDoc& doc, const std::string& path)
{
    std::string text;
    try {
        text = ClassNamesText(doc);
    } catch (const std::bad_alloc&) {
        return CFileError{CFileError::other, false, FileTitle(path)};
    }
    return WriteFileAtomically(path, text);
}

std::string ClassNameFileMessage(const CFileError& e)
{
    if (e.m_cause != CFileError::other)
        return e.Message();
    CFileError missing = e;
    missing.m_cause = CFileError::fileNotFound;
    return missing.Message();
}

size_t ArchiveSlotsUsed(const CTavDoc& doc)
{
    size_t counts[9] = {doc.GetSubsystems().GetCount(), doc.GetClasses().GetCount(),
                        doc.GetResponsibilities().GetCount(), doc.GetContracts().GetCount(),
                        doc.GetHierarchyGraphs().GetCount(), 0, 0, 0, 0};
    size_t& collaborations = counts[5];
    size_t& protocols = counts[6];
    size_t& parameters = counts[7];
    size_t& attributes = counts[8];
    for (const CResponsibility* r : doc.GetResponsibilities()) {
        if (!r)
            continue;
        collaborations += r->GetCollaborations().GetCount();
        attributes += r->GetAttributes().GetCount();
        for (const CProtocol* p : r->GetProtocols()) {
            if (!p)
                continue;
            ++protocols;
            parameters += p->GetParameters().GetCount() + (p->GetReturnType() ? 1 : 0);
        }
    }
    size_t slots = 0;
    for (size_t n : counts)
        slots += n + (n ? 1 : 0);
    return slots;
}

namespace {

// The highest index a design file can give out, and so the most classes
// and records one file holds together.
constexpr size_t kArchiveSlots = CArchive::kMaxIndex - 1;

bool UsableName(const std::string& name)
{
    if (name.empty() || name.size() > kMaxImportedNameLength)
        return false;
    for (unsigned char ch : name)
        if ((ch < 0x20 && ch != '\t') || ch == 0x7F)
            return false;
    return true;
}

}  // namespace

CClassNameImporter::CClassNameImporter(CTavDoc& doc) : m_doc(doc)
{
    size_t used = ArchiveSlotsUsed(doc);
    if (doc.GetClasses().IsEmpty())
        ++used;  // the class description the first class brings
    m_room = used < kArchiveSlots ? kArchiveSlots - used : 0;
    // FindClass walks the whole list; a file of a million repeated names
    // must not walk it a million times.
    for (const CClass* c : doc.GetClasses())
        if (c)
            m_names.insert(c->GetName());
}

void CClassNameImporter::Feed(std::string_view bytes)
{
    while (!bytes.empty()) {
        size_t lf = bytes.find('\n');
        std::string_view piece = bytes.substr(0, lf);
        // Keep one byte beyond the longest usable name (plus a CR), so an
        // over-long line is known as such without being held whole.
        const size_t keep = kMaxImportedNameLength + 2;
        if (m_line.size() < keep)
            m_line.append(piece.substr(0, keep - m_line.size()));
        if (m_line.size() >= keep)
            m_overlong = true;
        if (lf == std::string_view::npos)
            return;
        EndLine();
        bytes.remove_prefix(lf + 1);
    }
}

void CClassNameImporter::EndLine()
{
    if (!m_overlong && !m_line.empty() && m_line.back() == '\r')
        m_line.pop_back();
    if (m_overlong) {
        ++m_result.unusable;
    } else if (!m_line.empty()) {
        if (UsableName(m_line))
            AddClass(m_line);
        else
            ++m_result.unusable;
    }
    m_line.clear();
    m_overlong = false;
}

void CClassNameImporter::AddClass(const std::string& name)
{
    if (m_result.limitReached || m_names.count(name))
        return;
    if (m_pending.size() >= m_room) {
        m_result.limitReached = true;
        return;
    }
    m_pending.push_back(name);
    m_names.insert(name);
}

CImportResult CClassNameImporter::Finish()
{
    if (!m_line.empty() || m_overlong)
        EndLine();
    CSubsystem* top = m_doc.GetTopLevel();
    if (m_result.limitReached || !top) {
        Abandon();
        return m_result;
    }
    // The names are distinct, so the order they go in does not show; in
    // name order each goes in right after the one before.
    std::sort(m_pending.begin(), m_pending.end());
    for (const std::string& name : m_pending) {
        auto c = std::make_unique<CClass>();
        c->SetName(name);
        c->SetDocument(&m_doc);
        top->AddClass(c.get());
        m_doc.AddClass(c.release());
    }
    m_result.added = m_pending.size();
    if (m_result.added)
        m_doc.SetModifiedFlag(true);
    Abandon();
    return m_result;
}

void CClassNameImporter::Abandon()
{
    m_pending.clear();
    m_names.clear();
}

CImportResult ImportClassNames(CTavDoc& doc, std::string_view bytes)
{
    CClassNameImporter importer(doc);
    importer.Feed(bytes);
    return importer.Finish();
}

CFileError ImportClassNamesFromFile(CTavDoc& doc, const std::string& path, CImportResult& result)
{
    result = {};
    auto fail = [&](int err) { return CFileError{LoadErrorCause(err), true, FileTitle(path)}; };
    // Non-blocking, so that a named pipe given as the names file cannot hang
    // the open; a regular file reads the same either way.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return fail(errno);
    // A device or a pipe could go on for ever; a file far beyond anything a
    // design can take is refused like a design file of that size.
    struct stat st;
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return CFileError{CFileError::ioError, true, FileTitle(path)};
    }
    std::unique_ptr<FILE, int (*)(FILE*)> file(::fdopen(fd, "rb"), &std::fclose);
    if (!file) {
        const int err = errno;
        ::close(fd);
        return fail(err);
    }
    if (static_cast<uint64_t>(st.st_size) > kMaxNamesFileSize)
        return CFileError{CFileError::badFormat, true, FileTitle(path)};
    CClassNameImporter importer(doc);
    std::unique_ptr<char[]> buffer(new char[1 << 16]);
    for (;;) {
        size_t n = std::fread(buffer.get(), 1, 1 << 16, file.get());
        importer.Feed(std::string_view(buffer.get(), n));
        if (n < (1 << 16)) {
            if (std::ferror(file.get())) {
                int err = errno;
                importer.Abandon();
                return fail(err);
            }
            break;
        }
    }
    result = importer.Finish();
    return {};
}
