#pragma once
// Present once model/serialize.cpp defines the records' run-time classes
// and Serialize; code that stands in for them while they are missing keys
// off this header.
