// The copy of the game's writable directory in IndexedDB: one record per
// file (file name -> bytes). A flush brings the store to the directory as it
// is in one transaction, committed with strict durability, so a reload or a
// closed tab in the middle of a flush leaves the records of the flush before
// or those of this one, never a mix. It writes only the files whose bytes
// differ from what the store holds (the history grows by a record a hand;
// the other files stay as they are), and those a flush still in flight
// writes or deletes, since that one may yet fail. One flush is in flight at
// a time; saves made meanwhile join the next one, which the page also starts
// at once when it is hidden or closed.
//
// The store may hold records that are not the game's (a key that is no file
// name, a value that is no bytes): they are reported and never read into the
// directory. A flush deletes only the records of files the game had and
// removed, so such a record stays unless the game saves a file of its name.
'use strict';

const AmbrellStore = {
  dbName: 'ambrell',
  storeName: 'files',
  dir: '/data',
  db: null,
  fs: null,          // the game's file system, once it runs
  onFailed: null,    // called with a reason when a flush fails
  onRecovered: null, // called when a flush succeeds after failed ones
  inFlight: 0,       // flushes started and not yet finished
  again: false,      // a flush was asked for while one was in flight
  failing: false,    // the last flush failed: the next failure is not reported again
  owned: new Set(),  // keys of the game's records: the only ones a flush deletes
  stored: new Map(), // file name -> the bytes the store holds, as of the last committed flush
  touching: [],      // per flush in flight: the names it writes or deletes

  open() {
    return new Promise((resolve, reject) => {
      const req = indexedDB.open(this.dbName, 1);
      req.onupgradeneeded = () => req.result.createObjectStore(this.storeName);
      req.onsuccess = () => { this.db = req.result; resolve(); };
      req.onerror = () => reject(req.error);
    });
  },

  // Asks the browser not to clear the store when space runs short. The
  // answer is not waited for (a browser may ask the player first).
  askPersistence() {
    if (!navigator.storage || !navigator.storage.persist) {
      console.warn('ambrell: this browser cannot keep its storage for good; it may clear the saved game');
      return;
    }
    navigator.storage.persist().then((granted) => {
      if (!granted) console.warn('ambrell: the browser did not grant persistent storage; it may clear the saved game when space runs short');
    }, (e) => console.warn('ambrell: asking for persistent storage failed (' + e + ')'));
  },

  // Every record as stored, as a Map of key -> value.
  readAll() {
    return new Promise((resolve, reject) => {
      const tx = this.db.transaction(this.storeName, 'readonly');
      const store = tx.objectStore(this.storeName);
      const keys = store.getAllKeys();
      const values = store.getAll();
      tx.oncomplete = () => {
        const records = new Map();
        keys.result.forEach((key, i) => records.set(key, values.result[i]));
        resolve(records);
      };
      tx.onabort = () => reject(tx.error);
    });
  },

  // Writes the game's records into its directory before the game starts;
  // every other record is reported and left where it is.
  fill(fs, records) {
    this.fs = fs;
    fs.mkdirTree(this.dir);
    for (const [key, value] of records) {
      if (!this.isFileName(key)) {
        this.reportSkipped(key, 'its key is not a file name');
        continue;
      }
      const data = this.bytesOf(value);
      if (!data) {
        this.reportSkipped(key, 'its value is not a file\'s bytes');
        continue;
      }
      try {
        fs.writeFile(this.dir + '/' + key, data);
        this.owned.add(key);
        this.stored.set(key, data);
      } catch (e) {
        this.reportSkipped(key, 'the file cannot be written (' + this.describeError(e) + ')');
      }
    }
  },

  // A name of a file directly in the directory.
  isFileName(key) {
    return typeof key === 'string' && key !== '' && key !== '.' && key !== '..' && !/[/\0]/.test(key);
  },

  bytesOf(value) {
    if (value instanceof Uint8Array) return value;
    if (value instanceof ArrayBuffer) return new Uint8Array(value);
    return null;
  },

  reportSkipped(key, why) {
    console.warn('ambrell: the browser\'s storage holds a record the game does not read (' + this.describeKey(key) +
      ': ' + why + '); it is left as it is');
  },

  // A key as a report quotes it: at most 40 characters, control characters escaped.
  describeKey(key) {
    if (typeof key === 'string') return 'key ' + JSON.stringify(key.length > 40 ? key.slice(0, 40) + '...' : key);
    if (typeof key === 'number') return 'the number key ' + key;
    if (Array.isArray(key)) return 'an array key';
    if (key instanceof Date) return 'a date key';
    return 'a binary key';
  },

  describeError(error) {
    // The file system's errors carry their errno name ("ENOENT") as a code.
    const code = typeof error.code === 'string' ? ' (' + error.code + ')' : '';
    return String(error.name || 'Error') + ': ' + String(error.message || error) + code;
  },

  requestFlush() {
    if (this.inFlight) {
      this.again = true;
      return;
    }
    this.flush();
  },

  // The page is going away: the flush that waits for the one in flight is
  // started now (the browser runs it after that one, whole or not at all).
  flushPending() {
    if (this.again) this.flush();
  },

  // The directory's regular files as they are now.
  snapshot() {
    const fs = this.fs;
    const files = new Map();
    for (const name of fs.readdir(this.dir)) {
      const path = this.dir + '/' + name;
      if (name !== '.' && name !== '..' && fs.isFile(fs.stat(path).mode)) files.set(name, fs.readFile(path));
    }
    return files;
  },

  // The names of the files a flush of `files` writes: those the store does
  // not hold as they are, and those a flush in flight may leave otherwise.
  changedFiles(files) {
    const touched = new Set(this.touching.flat());
    const changed = [];
    for (const [name, data] of files) {
      if (touched.has(name) || !this.sameBytes(this.stored.get(name), data)) changed.push(name);
    }
    return changed;
  },

  sameBytes(a, b) {
    if (!a || a.length !== b.length) return false;
    for (let i = 0; i < a.length; ++i) if (a[i] !== b[i]) return false;
    return true;
  },

  flush() {
    ++this.inFlight;
    this.again = false;
    let files = null;
    let written = [];
    let removed = [];
    let touched = null;
    let tx = null;
    const finish = (error) => {
      --this.inFlight;
      if (touched) this.touching.splice(this.touching.indexOf(touched), 1);
      if (error) {
        // Reported once per streak of failures, like a failing save.
        if (!this.failing && this.onFailed) this.onFailed(this.describeError(error));
      } else {
        if (this.failing && this.onRecovered) this.onRecovered();
        // Flushes commit in the order they start, so the store now holds
        // what this one wrote over what the ones before it left.
        for (const name of removed) this.stored.delete(name);
        for (const name of written) this.stored.set(name, files.get(name));
        // With no other flush in flight the store holds exactly these of ours.
        if (!this.inFlight) this.owned = new Set(files.keys());
      }
      this.failing = Boolean(error);
      if (this.again && !this.inFlight) this.flush();
    };
    try {
      files = this.snapshot();
      written = this.changedFiles(files);
      removed = [...this.owned].filter((key) => !files.has(key));
      touched = [...written, ...removed];
      this.touching.push(touched);
      tx = this.db.transaction(this.storeName, 'readwrite', { durability: 'strict' });
      const store = tx.objectStore(this.storeName);
      for (const key of removed) store.delete(key);
      for (const name of written) {
        store.put(files.get(name), name);
        this.owned.add(name);
      }
      tx.oncomplete = () => finish(null);
      // A failed request aborts the transaction; its error arrives here.
      tx.onabort = () => finish(tx.error || new Error('the transaction was aborted'));
      // Committed now rather than at the end of this task: a page closed
      // right after still gets it written.
      if (tx.commit) tx.commit();
    } catch (e) {
      // A flush that could not be queued whole commits nothing.
      if (tx) {
        tx.oncomplete = null;
        tx.onabort = null;
        try { tx.abort(); } catch (ignored) { /* already finished */ }
      }
      finish(e);
    }
  },
};
