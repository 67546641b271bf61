// Keeps the page's files for the next visit and for one with no network: one cache per
// build, filled whole and checked file by file before it serves anything, so that a page is
// always of one build. web/dist.cmake writes the build's id and its files in.
'use strict';
const BUILD = '@BUILD_ID@';
const FILES = {  // name in the page's folder: its SHA-256
@KEPT_FILES@};
// The page's folder is in the name: two copies of the page on one host keep apart.
const OURS = 'paroskop ' + self.registration.scope + ' ';
const CACHE = OURS + BUILD;

async function hex(response) {
  const digest = await crypto.subtle.digest('SHA-256', await response.clone().arrayBuffer());
  return Array.from(new Uint8Array(digest), byte => byte.toString(16).padStart(2, '0')).join('');
}

// Each file asked anew of the server (a stale copy from the browser's own cache would not
// match); a file of another build, as while a host is half way through putting a new one
// up, fails the whole cache, and the browser tries again at a later visit.
async function keep() {
  const cache = await caches.open(CACHE);
  try {
    await Promise.all(Object.keys(FILES).map(async name => {
      const response = await fetch(name, { cache: 'no-cache' });
      if (!response.ok) throw new Error(name + ': ' + response.status);
      if (await hex(response) !== FILES[name]) throw new Error(name + ' is of another build');
      await cache.put(name, response);
    }));
  } catch (error) {
    await caches.delete(CACHE);
    throw error;
  }
}

// A page of the build before hands over once it has all it loads (web/loader.js).
self.addEventListener('install', event => event.waitUntil(keep()));
self.addEventListener('message', event => {
  if (event.data === 'take-over') self.skipWaiting();
});
// The pages open as this build takes over are of the build before: the files that make a
// page's program (its index.html aside) are not this build's to give them. A page of those
// still loading gets an error, says it could not load, and its new try is this build whole.
const PROGRAM = ['loader.js', 'paroskop.js', 'paroskop.wasm'];
let pagesBefore = new Set();
self.addEventListener('activate', event => event.waitUntil((async () => {
  const open = await self.clients.matchAll({ type: 'window', includeUncontrolled: true });
  pagesBefore = new Set(open.map(page => page.id));
  const older = (await caches.keys()).filter(name => name.startsWith(OURS) && name !== CACHE);
  await Promise.all(older.map(name => caches.delete(name)));
})()));

// The build's own files from its cache, whatever the query (a messenger adds its own); the
// folder's address is the page. Anything else goes to the network as it would.
self.addEventListener('fetch', event => {
  const url = new URL(event.request.url);
  const scope = new URL(self.registration.scope);
  if (event.request.method !== 'GET' || url.origin !== scope.origin ||
      !url.pathname.startsWith(scope.pathname)) return;
  const name = url.pathname.slice(scope.pathname.length) || 'index.html';
  if (!Object.hasOwn(FILES, name)) return;
  if (PROGRAM.includes(name) && pagesBefore.has(event.clientId)) {
    event.respondWith(Response.error());
    return;
  }
  event.respondWith((async () =>
    await caches.match(name, { cacheName: CACHE }) || fetch(event.request))());
});
