# The layers of source/: which folders may include which. The build checks
# every quoted include of every file under source/ against this table
# (cmake/CheckLayers.cmake) and fails on any other.
#
# Rooms, lowest first. A file may include the headers of its own room and of
# every room below it, and nothing above, except the crossings listed last.
set(ORVANE_ROOMS foundation model commands view documents app)

# Where each folder of source/ sits. Every folder is placed, including those
# that hold no code yet, so that new code lands in a known room.
set(ORVANE_FOLDER_ROOMS
  foundation=foundation
  prefs=foundation
  model=model
  commands=commands
  view=view
  documents=documents
  interchange=documents   # the format readers and writers sit beside documents
  formats=documents
  printing=documents
  app=app                 # the main window and the windows around it
  aids=app
  chrome=app
  collab=app
  formatting=app
  navigation=app
  reports=app
  revisions=app
)

# Files that sit below their folder's room (both the .h and the .cpp of each
# name): the plain records that the model holds, the spelling interface with
# its background check, and the small editors the script view opens itself.
# Such a file never includes its folder's windows.
set(ORVANE_FILE_ROOMS
  aids/spelling=model
  aids/spellthread=model
  chrome/animationmanager=view    # the notices a script view owns
  formatting/highlightrule=model
  formatting/highlightingrules=model  # the matching that view and paper share
  navigation/characterdata=model
  navigation/findspec=model
  navigation/imagedialog=view     # the editors the script view runs
  navigation/linkdialog=view
  printing/printoptions=model     # read by the model's cell joining
  reports/stickynote=view
  reports/synopsisdialog=view
  reports/tagcategory=model
)

# The known crossings upward: a folder or one file, and the one header above
# its room that it may include.
set(ORVANE_CROSSINGS
  # Selection converts to and from Fountain and plain text.
  "model/selection.cpp -> interchange/fountainexport.h"
  "model/selection.cpp -> interchange/fountainimport.h"
  "model/selection.cpp -> interchange/textimport.h"
)
