// Under node the game is the command-line program: it sees the environment it was started in
// (settings, XDG directories, HOME), as the desktop program does.
Module.preRun = [].concat(Module.preRun || [], () => Object.assign(ENV, process.env));
