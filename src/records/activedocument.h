#pragma once
// The active document: the document component of the main page shown, with its sub-objects.
// Page 1 is the record document 办公组件, page 2 the prescription document 办公组件_处方; on any
// other page there is none and the document commands do nothing.
namespace platform {
class DocumentComponent;
class DocumentObject;
class EditObject;
class PageObject;
} // namespace platform

namespace records {

struct ActiveDocument {
    platform::DocumentComponent *component = nullptr;
    platform::DocumentObject *documentObject = nullptr;
    platform::EditObject *editObject = nullptr;
    platform::PageObject *pageObject = nullptr;
    explicit operator bool() const { return component != nullptr; }
};

// Read when the command runs; nothing remembers a last-used document.
ActiveDocument activeDocument();

// Runs the command on the active document; on the start page nothing happens.
template <typename Command>
void onActiveDocument(Command command)
{
    if (const ActiveDocument d = activeDocument())
        command(d);
}

} // namespace records
