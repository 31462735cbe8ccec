#pragma once
// Connects the document commands to the main window: the items of 文件, 编辑, 插入, 表格,
// 格式, 工具 and 水印 that act on documents, the toolbar, the common-formula combo and the
// record document's notification.
namespace records {

void bindDocumentCommands();

} // namespace records
