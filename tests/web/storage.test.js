// The page's start against a browser whose storage misbehaves: no
// IndexedDB, no Web Locks, records the game did not write; the profile's
// lock freed by a closed tab; persistent storage asked for.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const { freshProfiles, GamePage, waitFor, titleShows } = require('./game');

const profiles = freshProfiles(test);

const UNSAVED_TOAST = '이 브라우저에서는 진행 상황이 저장되지 않습니다.';
const SKIPPED = "ambrell: the browser's storage holds a record the game does not read (";

// A page of the profile's origin that runs none of the game (the page's own
// script served as text), for reading and writing the store around the game.
async function storePage() {
  const page = await profiles.current.newPage();
  await page.goto(process.env.AMBRELL_WEB_URL + 'store.js');
  return page;
}

// Every record of the game's store, keys and values made comparable, or
// null when there is no store.
function readStore(page) {
  return page.evaluate(() => new Promise((resolve, reject) => {
    const req = indexedDB.open('ambrell');
    req.onerror = () => reject(req.error);
    req.onsuccess = () => {
      const db = req.result;
      if (!db.objectStoreNames.contains('files')) return resolve(null);
      const tx = db.transaction('files', 'readonly');
      const keys = tx.objectStore('files').getAllKeys();
      const values = tx.objectStore('files').getAll();
      tx.oncomplete = () => {
        const show = (v) => (v instanceof Uint8Array ? { bytes: Array.from(v.subarray(0, 8)), length: v.length } : v);
        resolve(keys.result.map((k, i) => [k, show(values.result[i])]));
        db.close();
      };
    };
  }));
}

// Adds records to the game's store (made when missing); values given as
// { bytes: [...] } are stored as a Uint8Array.
function addRecords(page, records) {
  return page.evaluate((records) => new Promise((resolve, reject) => {
    const req = indexedDB.open('ambrell', 1);
    req.onupgradeneeded = () => req.result.createObjectStore('files');
    req.onerror = () => reject(req.error);
    req.onsuccess = () => {
      const db = req.result;
      const tx = db.transaction('files', 'readwrite');
      for (const [key, value] of records) {
        tx.objectStore('files').put(value && value.bytes ? new Uint8Array(value.bytes) : value, key);
      }
      tx.oncomplete = () => { db.close(); resolve(); };
      tx.onabort = () => reject(tx.error);
    };
  }), records);
}

const withoutStorage = {
  'no IndexedDB at all': () => Object.defineProperty(window, 'indexedDB', { value: undefined, configurable: true }),
  'opening refused at once': () => {
    IDBFactory.prototype.open = () => { throw new DOMException('the storage is off', 'SecurityError'); };
  },
  'opening failing later': () => {
    IDBFactory.prototype.open = () => {
      const req = {};
      setTimeout(() => {
        req.error = new DOMException('the storage is off', 'InvalidStateError');
        req.onerror();
      }, 10);
      return req;
    };
  },
};

for (const [how, breakStorage] of Object.entries(withoutStorage)) {
  test(`without IndexedDB (${how}) the game plays from memory and says nothing is saved`, async () => {
    const page = await profiles.current.newPage();
    await page.setViewport({ width: 540, height: 960 });
    await page.evaluateOnNewDocument(breakStorage);
    const game = new GamePage(page);
    await page.goto(process.env.AMBRELL_WEB_URL);
    // The toast shows for a few seconds from the start; on a busy machine the
    // title can take longer than that, so both are watched from the start.
    const toast = game.waitToast(UNSAVED_TOAST, 30000);
    await game.waitScreen('the title', titleShows);
    await toast;
    assert.strictEqual(game.linesStarting("ambrell: the browser's storage cannot be opened").length, 1, game.lines.join('\n'));
    assert.strictEqual(await game.peek('Module.ambrellStore'), undefined, 'no store to flush to');
    assert.deepStrictEqual(game.errors, []);
  });
}

test('without Web Locks the game plays from memory and leaves the saved game alone', async () => {
  const seed = await storePage();
  await addRecords(seed, [['uAmbrell.100', { bytes: [1, 2, 3] }]]);
  const before = await readStore(seed);
  const page = await profiles.current.newPage();
  await page.setViewport({ width: 540, height: 960 });
  await page.evaluateOnNewDocument(() => Object.defineProperty(Navigator.prototype, 'locks', { get: () => undefined }));
  const game = new GamePage(page);
  await page.goto(process.env.AMBRELL_WEB_URL);
  const toast = game.waitToast(UNSAVED_TOAST, 30000);
  await game.waitScreen('the title', titleShows);
  await toast;
  assert.strictEqual(game.linesStarting('ambrell: this browser has no Web Locks').length, 1, game.lines.join('\n'));
  // The title's saves went to memory only.
  assert.ok(await game.peek("FS.readdir('/data').includes('uAmbrell.101')"), 'the game saved in memory');
  assert.deepStrictEqual(await readStore(seed), before);
  assert.deepStrictEqual(game.errors, []);
});

test('records the game did not write are reported, kept as they are, and the game starts', async () => {
  // The game's own records from a first run.
  const first = await GamePage.open(profiles.current);
  await first.waitScreen('the first run\'s title', titleShows);
  await first.storeIdle();
  await first.page.close();
  const seed = await storePage();
  const ours = (await readStore(seed)).map(([k]) => k).sort();
  assert.deepStrictEqual(ours, ['uAmbrell.100', 'uAmbrell.101', 'uAmbrell.lock']);
  // Keys no file can have, and values that are no file's bytes.
  const foreign = [
    ['a/b', { bytes: [7] }],
    ['.', { bytes: [7] }],
    ['..', { bytes: [7] }],
    ['', { bytes: [7] }],
    ['x\u0000y', { bytes: [7] }],
    [42, { bytes: [7] }],
    [['uAmbrell.100'], { bytes: [7] }],
    ['notes', 'a text, not bytes'],
    ['uAmbrell.102', { length: 3 }],
    ['uAmbrell.103', null],
  ];
  await addRecords(seed, foreign);
  const seeded = await readStore(seed);

  const game = await GamePage.open(profiles.current);
  await game.waitScreen('the title with foreign records', titleShows);
  assert.strictEqual(game.linesStarting(SKIPPED).length, foreign.length, game.lines.join('\n'));
  assert.ok(game.linesStarting(SKIPPED + 'key "a/b": its key is not a file name').length === 1, game.lines.join('\n'));
  assert.ok(game.linesStarting(SKIPPED + 'key "x\\u0000y"').length === 1, 'a control character is escaped');
  assert.ok(game.linesStarting(SKIPPED + 'key "notes": its value is not a file\'s bytes').length === 1, game.lines.join('\n'));
  // The game's own records were read: the profile is not a new one.
  assert.deepStrictEqual(await game.peek("FS.readdir('/data').filter((n) => n.startsWith('uAmbrell')).sort()"), ours);
  assert.deepStrictEqual(game.errors, []);

  // A file the game writes and then removes comes and goes; the rest stays.
  await game.peek("FS.writeFile('/data/probe', 'one'); Module.ambrellStore.requestFlush()");
  await game.storeIdle();
  assert.ok((await readStore(seed)).some(([k]) => k === 'probe'));
  await game.peek("FS.unlink('/data/probe'); Module.ambrellStore.requestFlush()");
  await game.storeIdle();
  const notOurs = (records) => records.filter(([k]) => !ours.includes(k));
  const kept = await readStore(seed);
  assert.deepStrictEqual(notOurs(kept), notOurs(seeded));
  assert.strictEqual(kept.length, seeded.length, 'the game\'s own records are there');
});

test('a damaged record under the game\'s own name is reported, and the game saves a new one there', async () => {
  const seed = await storePage();
  await addRecords(seed, [['uAmbrell.101', 'not bytes']]);
  const game = await GamePage.open(profiles.current);
  await game.waitScreen('the title', titleShows);
  assert.strictEqual(game.linesStarting(SKIPPED + 'key "uAmbrell.101": its value is not a file\'s bytes').length, 1,
    game.lines.join('\n'));
  await game.storeIdle();
  const stored = new Map(await readStore(seed));
  assert.ok(stored.get('uAmbrell.101').length > 0, 'the new profile was saved over it');
  assert.deepStrictEqual(game.errors, []);
});

test('a closed tab frees the profile: the refused tab then starts the game', async () => {
  const first = await GamePage.open(profiles.current);
  await first.waitScreen('the first tab\'s title', titleShows);
  const second = await GamePage.open(profiles.current);
  await waitFor('the refusal', () => second.linesStarting('ambrell: the profile is open in another tab').length > 0, 10000);
  await first.page.close();
  // The browser frees a closed tab's locks a moment after the tab is gone.
  await waitFor('the lock freed', () => second.page.evaluate(() => navigator.locks.query().then((q) => q.held.length === 0)),
    5000, 20);
  await second.page.reload();
  await second.waitScreen('the second tab\'s title', titleShows);
  assert.ok(await second.peek('Boolean(Module.ambrellStore)'), 'the second tab saves');
  assert.deepStrictEqual(second.errors, []);
});

test('the page asks for persistent storage once, and starts without waiting for the answer', async () => {
  const page = await profiles.current.newPage();
  await page.setViewport({ width: 540, height: 960 });
  // An answer that never comes.
  await page.evaluateOnNewDocument(() => {
    window.persistAsked = 0;
    StorageManager.prototype.persist = () => { ++window.persistAsked; return new Promise(() => {}); };
  });
  const game = new GamePage(page);
  await page.goto(process.env.AMBRELL_WEB_URL);
  await game.waitScreen('the title', titleShows);
  assert.strictEqual(await game.peek('window.persistAsked'), 1);
  assert.deepStrictEqual(game.errors, []);
});
