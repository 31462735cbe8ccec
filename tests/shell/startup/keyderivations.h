#pragma once
// Counts the key derivations in this process, the cipher's and the program's own: the test
// program defines the OpenSSL function the cipher calls for them and the program's derivation
// function, and passes every call on to the real one. (The test
// program exports its symbols, so its definition is the one the cipher library binds to.)

namespace keyderivations {

// Derivations of a database key since the process started. A keyed handle makes one (the
// cipher's second, two-round call for its page checksums is not counted); a key that does not
// open the file makes two (the program's own, then the cipher's from the password).
int count();

} // namespace keyderivations
