// The copy of the game's writable directory in IndexedDB: one record per
// file (file name -> bytes). Every flush writes the whole directory in one
// transaction, so a reload or a closed tab in the middle of a flush leaves
// the records of the flush before or those of this one, never a mix. One
// flush is in flight at a time; saves made meanwhile join the next one.
'use strict';

const AmbrellStore = {
  dbName: 'ambrell',
  storeName: 'files',
  dir: '/data',
  db: null,
  fs: null,          // the game's file system, once it runs
  onFailed: null,    // called with a reason when a flush fails
  inFlight: false,
  again: false,
  failing: false,    // the last flush failed: the next failure is not reported again

  open() {
    return new Promise((resolve, reject) => {
      const req = indexedDB.open(this.dbName, 1);
      req.onupgradeneeded = () => req.result.createObjectStore(this.storeName);
      req.onsuccess = () => { this.db = req.result; resolve(); };
      req.onerror = () => reject(req.error);
    });
  },

  // Every record, as a Map of file name -> Uint8Array.
  readAll() {
    return new Promise((resolve, reject) => {
      const tx = this.db.transaction(this.storeName, 'readonly');
      const store = tx.objectStore(this.storeName);
      const keys = store.getAllKeys();
      const values = store.getAll();
      tx.oncomplete = () => {
        const files = new Map();
        keys.result.forEach((key, i) => files.set(key, new Uint8Array(values.result[i])));
        resolve(files);
      };
      tx.onabort = () => reject(tx.error);
    });
  },

  // Writes the records into the game's directory before the game starts.
  fill(fs, files) {
    this.fs = fs;
    fs.mkdirTree(this.dir);
    for (const [name, data] of files) fs.writeFile(this.dir + '/' + name, data);
  },

  requestFlush() {
    if (this.inFlight) {
      this.again = true;
      return;
    }
    this.flush();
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

  flush() {
    this.inFlight = true;
    this.again = false;
    const finish = (error) => {
      this.inFlight = false;
      // Reported once per streak of failures, like a failing save.
      if (error && !this.failing && this.onFailed) this.onFailed(String(error.name || 'Error') + ': ' + String(error.message || error));
      this.failing = Boolean(error);
      if (this.again) this.flush();
    };
    try {
      const files = this.snapshot();
      const tx = this.db.transaction(this.storeName, 'readwrite');
      const store = tx.objectStore(this.storeName);
      const keys = store.getAllKeys();
      keys.onsuccess = () => {
        for (const key of keys.result) if (!files.has(key)) store.delete(key);
      };
      for (const [name, data] of files) store.put(data, name);
      tx.oncomplete = () => finish(null);
      // A failed request aborts the transaction; its error arrives here.
      tx.onabort = () => finish(tx.error || new Error('the transaction was aborted'));
    } catch (e) {
      finish(e);
    }
  },
};
