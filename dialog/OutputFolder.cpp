// The "..." button: the operator chooses another folder for the program file.
// The choice also moves the part file path there (PartFilePath), which the
// generation driver takes into the job, so the later programs of the
// generation start in that folder and the host learns it.
#include "dialog/CPPProgramDlg.h"
#include "platform/FolderBrowser.h"
#include "platform/MessageBox.h"
#include "platform/Path.h"
#include "resources/StringTable.h"

void CPPProgramDlg::OnChooseFolder() {
  // Takes over the operator's edits; a failed check has shown its message,
  // and the choice goes on regardless.
  UpdateData(true);

  CString file = FileName;
  file.TrimRight();
  const int32_t separator = pp::path::LastSeparator(file);
  OutputFolder = file.Left(separator + 1);
  const CString fileOnly = file.Mid(separator + 1);

  CString title;
  title.LoadString(pp::resources::IDS_SELECT_FOLDER);
  CString folder;
  if (!pp::BrowseForFolder(title, OutputFolder, &folder)) return;
  if (folder.IsEmpty()) {
    AfxMessageBox("Folder name chosen is not valid.", MB_OK);
    return;
  }

  // The chosen path is joined as it is: a folder that already ends with a
  // separator (a drive or file system root) gives two in a row.
  FileName = pp::path::Join(folder, fileOnly);
  m_job.partFilePath = pp::path::Join(folder, PartBaseName + ".kvt");
  UpdateData(false);
}
