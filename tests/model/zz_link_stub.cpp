// Stand-ins for the file layer's definitions, so the record tests link
// before model/serialize.cpp exists. Goes away with it.
#if !__has_include("model/serialize_present.h")

#include "model/document.h"

// Gives the linker a runtimeClass for the record classes and, for those named through this macro,
// an empty Serialize, so the classes can be linked and built while no field of theirs passes
// through an archive.
#define TAV_STUB_KIND(Cls, Kind)                                                 \
    const CRuntimeClass Cls::runtimeClass = {#Cls, 0, true, RecordKind::Kind, nullptr}; \
    void Cls::Serialize(CArchive&) {}

TAV_STUB_KIND(CClass, Class)
TAV_STUB_KIND(CSubsystem, Subsystem)
TAV_STUB_KIND(CResponsibility, Responsibility)
TAV_STUB_KIND(CContract, Contract)
TAV_STUB_KIND(CCollaboration, Collaboration)
TAV_STUB_KIND(CParameter, Parameter)
TAV_STUB_KIND(CAttribute, Attribute)
TAV_STUB_KIND(CProtocol, Protocol)
TAV_STUB_KIND(CHDiagram, HDiagram)
TAV_STUB_KIND(CDrawObject, DrawObject)
const CRuntimeClass CDrawRect::runtimeClass = {"CDrawRect", 0, true, RecordKind::DrawRect, nullptr};
// Written out without the macro, which would define a Serialize for the class as well.
const CRuntimeClass CDrawPoly::runtimeClass = {"CDrawPoly", 0, true, RecordKind::DrawPoly, nullptr};
const CRuntimeClass CDrawClass::runtimeClass = {"CDrawClass", 0, true, RecordKind::DrawClass, nullptr};

#endif
