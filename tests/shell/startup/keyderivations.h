#pragma once
// Counts the cipher's key derivations in this process: the test program defines the OpenSSL
// function the cipher calls for them, and passes every call on to the real one. (The test
// program exports its symbols, so its definition is the one the cipher library binds to.)

namespace keyderivations {

// Derivations of a database key since the process started. A keyed handle makes one (the
// cipher's second, two-round call for its page checksums is not counted).
int count();

} // namespace keyderivations
