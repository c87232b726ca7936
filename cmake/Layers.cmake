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
  records=model           # the plain records the screenplay holds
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

# The known crossings upward: a folder or one file, and the one header above
# its room that it may include ("model/x.cpp -> commands/y.h"). None is left.
set(ORVANE_CROSSINGS)
