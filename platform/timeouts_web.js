// Runs inside the program's module, before anything else of it. A browser makes a timeout
// that is set from within a timeout, a few levels deep, wait at least 4 ms; Qt sets its
// next timer from within the last one, so a 1 ms tick became a 4 to 5 ms one. Short
// waits here are made of message-channel tasks, which a browser does not stretch, and
// still run one at a time, each to its end, with the page drawn between them.
var setTimeout, clearTimeout;
(function () {
  var pageSetTimeout = globalThis.setTimeout.bind(globalThis);
  var pageClearTimeout = globalThis.clearTimeout.bind(globalThis);
  var shortest = 4; // the browser's own timeouts are exact enough from here on
  var pending = new Map(); // id -> { due, run }
  var nextId = 1 << 30; // above the browser's own ids, which are small
  var channel = new MessageChannel();
  var posted = false;

  function post() {
    if (!posted) {
      posted = true;
      channel.port2.postMessage(null);
    }
  }

  channel.port1.onmessage = function () {
    posted = false;
    var now = performance.now();
    var dueId = 0, dueAt = Infinity;
    pending.forEach(function (entry, id) {
      if (entry.due <= now && entry.due < dueAt) {
        dueId = id;
        dueAt = entry.due;
      }
    });
    if (dueId) {
      var entry = pending.get(dueId);
      pending.delete(dueId);
      if (pending.size) post();
      entry.run();
    } else if (pending.size) {
      post();
    }
  };

  setTimeout = function (run, delay) {
    delay = Number(delay) || 0;
    if (delay >= shortest) return pageSetTimeout(run, delay);
    var id = nextId++;
    pending.set(id, { due: performance.now() + delay, run: run });
    post();
    return id;
  };

  clearTimeout = function (id) {
    if (!pending.delete(id)) pageClearTimeout(id);
  };
})();
